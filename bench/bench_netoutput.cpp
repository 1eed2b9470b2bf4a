// CPU cost of the network output of one engine tick: 100 universes to a
// loopback Art-Net node (with its ArtSync) and 100 to a loopback sACN node,
// sent one system call per packet and as one output batch. The
// "per_universe" column is CPU time per universe frame.

#include "Ferrolink.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Each benchmark builds a rig that holds a loopback receiver and a node with 100 output universes,
// then repeats one tick: change the frame, hand it to every universe, send the sync packet, with
// or without a batch around it. The rig configures the shared library instance before it opens the
// node and destroys that instance at its own end, so two rigs must not be alive at once. Both
// protocols run the same tick and differ in how the rig adds the node and its universes.
constexpr int kNetOutputUniverses = 100;

// A receiver on 127.0.0.1 that never reads: the kernel drops what does not
// fit, so sending stays what is measured.
struct NetOutputSink
{
    int fd = -1;
    uint16_t port = 0;

    NetOutputSink()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        // The port stays 0, so bind takes any free one, and getsockname then reads the chosen port
        // back into the same structure.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~NetOutputSink() { ::close(fd); }
};

struct NetOutputRig
{
    NetOutputSink sink;
    std::vector<Frlk_DmxUniverse *> universes;
    // One buffer of 512 slots, a full DMX universe, is shared by all universes of a tick.
    Frlk_SecuredBuffer frame{512};
    std::string folder;
    // Set as the last step of the constructor; an early return leaves it false, and the tick
    // function then measures nothing.
    bool ready = false;

    explicit NetOutputRig(bool sacn)
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/bench_netoutput.XXXXXX";
        if (const char *made = ::mkdtemp(pattern))
            folder = made;
        else
            return; // never the user's own settings file
        Frlk_Ferrolink &lib = libFrw();
        Frlk_NetworkSettings s;
        s.bindAddress = "127.0.0.1";
        s.artNetListenPort = 0;
        // The Art-Net addNode call below passes no port, so the sink's port is given here; the
        // sACN call passes it itself.
        s.artNetDestinationPort = sink.port;
        s.artNetPollAddresses = {"127.0.0.1"};
        s.artNetPollIntervalMs = 0;
        s.sacnListenPort = 0;
        s.settingsFile = folder + "/ferrolink.conf";
        lib.setNetworkSettings(s);
        lib.setBusTypeEnabled(Frlk_BT_Artnet, true);
        lib.setBusTypeEnabled(Frlk_BT_Sacn, true);
        const Frlk_HostAddress loopback(127, 0, 0, 1);
        const Frlk_HostAddress host(255, 255, 255, 255);
        Frlk_Device *node = nullptr;
        if (sacn) {
            // The cast gives null for a missing or different configuration; node then stays null
            // and the setup ends at the check below.
            auto *config = dynamic_cast<Frlk_SacnBusConfiguration *>(lib.getBusConfiguration(Frlk_BT_Sacn));
            node = config ? config->addNode(loopback, host, sink.port) : nullptr;
        } else {
            auto *config = dynamic_cast<Frlk_ArtNetBusConfiguration *>(lib.getBusConfiguration(Frlk_BT_Artnet));
            node = config ? config->addNode(loopback, host) : nullptr;
        }
        if (!node || !node->open())
            return;
        for (int u = 1; u <= kNetOutputUniverses; ++u) {
            // Universe numbers start at 1, but getUniverse takes the index that addUniverse
            // returned, not the number.
            const int index = sacn ? node->getInterface<Frlk_ManualSacnInterface>()->addUniverse(uint16_t(u))
                                   : node->getInterface<Frlk_VirtualArtNetInterface>()->addUniverse(uint16_t(u));
            Frlk_DmxUniverse *universe = node->getInterface<Frlk_DmxInOutInterface>()->getUniverse(index);
            if (!universe || !universe->setIoMode(Frlk_DMXIO_Output))
                return;
            universes.push_back(universe);
        }
        ready = true;
    }
    // The body runs before the members are destroyed, so the library instance goes while the
    // sink's socket is still open. rmdir removes only an empty folder, so the settings file is
    // unlinked first. An empty name means that no folder was made, and nothing is deleted.
    ~NetOutputRig()
    {
        Frlk_Ferrolink::destroyInstance();
        if (!folder.empty()) {
            ::unlink((folder + "/ferrolink.conf").c_str());
            ::rmdir(folder.c_str());
        }
    }
};

void netOutputTick(benchmark::State &state, bool sacn)
{
    const bool batched = state.range(0) != 0;
    NetOutputRig rig(sacn);
    if (!rig.ready) {
        state.SkipWithError("the loopback node could not be set up");
        return;
    }
    uint8_t tick = 0;
    for (auto _ : state) {
        // Slot 0 changes on every tick, so no frame equals the one before it; the counter starts
        // at 1 and wraps from 255 to 0.
        rig.frame.setValue(0, ++tick);
        if (batched)
            libFrw().beginOutputBatch();
        for (Frlk_DmxUniverse *u : rig.universes)
            u->output(rig.frame);
        libFrw().sendDmxSyncPacket();
        if (batched)
            libFrw().endOutputBatch();
    }
    // The rate is 100 times the iterations over the CPU time, and the inversion turns it into time
    // per universe: a tick of 200 us shows as 2 us.
    state.counters["per_universe"] = benchmark::Counter(
        double(kNetOutputUniverses), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ArtNetTick(benchmark::State &state)
{
    netOutputTick(state, false);
}

void BM_SacnTick(benchmark::State &state)
{
    netOutputTick(state, true);
}

} // namespace

BENCHMARK(BM_ArtNetTick)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SacnTick)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
