// CPU cost of a full RDM discovery of 100 simulated responders on one
// universe (binary search with DISC_UNIQUE_BRANCH, collisions and mutes),
// and of reading every responder's information after it. The "packets"
// column is the number of requests one pass sends, "per_responder" that
// number divided by the responders found.

#include "BenchFerrolink.h"
#include "Ferrolink.h"
#include "FrlkSim.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Plugs in a simulated device with a chosen number of responders, opens it through the library and
// times repeated discovery passes on its first universe. The caller sets the folder before open,
// which restarts the library on it; after a successful open the rig holds the simulated device,
// whose port counts the packets, and the universe that leads to the Rdm object. Both benchmarks
// share one body, and it unplugs the simulated device before it destroys the library instance.
struct RdmDiscoveryRig
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_DmxUniverse *universe = nullptr;
    std::string folder;

    // Stops with false at the first step that fails; universe may be used only after true. The
    // enumeration is started and waited for before the library's device is asked for.
    bool open(int responders)
    {
        benchRestartLibraryOnLoopback(folder);
        ferrolink::sim::SimDeviceConfig c;
        c.serial = 87;
        c.dmxUniverseCount = 1;
        std::vector<ferrolink::sim::SimRdmResponderConfig> list;
        // Device ids spread over the 32-bit range, as serial numbers are.
        uint32_t id = 12345;
        for (int i = 0; i < responders; ++i) {
            // The unsigned product wraps at 2^32. With this multiplier and an odd increment the
            // sequence visits every 32-bit value before it repeats, so no two responders get the
            // same device id.
            id = id * 1103515245u + 12345u;
            ferrolink::sim::SimRdmResponderConfig r;
            // The manufacturer id forms the upper 16 bits of an RDM UID, so the ids 0x7FF1 to
            // 0x7FF3 put the responders into three separate groups of the search range.
            r.manufacturerId = uint16_t(0x7FF1 + i % 3);
            r.deviceId = id;
            r.label = "Responder " + std::to_string(i);
            list.push_back(r);
        }
        c.rdmUniverses = {list};
        sim = ferrolink::sim::plug(c);
        if (!sim || !libFrw().enumerateAssyncStart(1) || !libFrw().enumerateAssyncWaitFor())
            return false;
        Frlk_Device *d = sim->libraryDevice();
        if (!d || !d->open(true))
            return false;
        Frlk_DmxInOutInterface *dmx = d->getInterface<Frlk_DmxInOutInterface>();
        universe = dmx ? dmx->getUniverse(0) : nullptr;
        return universe && universe->setIoMode(Frlk_DMXIO_Rdm);
    }
};

void BM_RdmDiscovery(benchmark::State &state, bool readInfo)
{
    RdmDiscoveryRig rig;
    char tmpl[] = "/tmp/bench_rdm_XXXXXX";
    const char *dir = mkdtemp(tmpl);
    // If no folder could be made, /tmp itself is used; dir is then null, and the cleanup at the
    // end leaves /tmp alone.
    rig.folder = dir ? dir : "/tmp";
    const int responders = int(state.range(0));
    if (!rig.open(responders)) {
        state.SkipWithError("no simulated interface");
        return;
    }
    size_t packets = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared before each pass, so the count read after it covers one pass and not the sum of
        // all.
        rig.sim->rdmPort(0)->clearPackets();
        state.ResumeTiming();
        Frlk_Rdm *rdm = rig.universe->getRdm();
        benchmark::DoNotOptimize(rdm->rdmDiscovery(true));
        if (readInfo)
            for (int i = 0; i < rdm->getFixtureCount(); ++i)
                benchmark::DoNotOptimize(rdm->getFixture(i)->updateAllFixtureInfos());
        state.PauseTiming();
        // Each pass overwrites these two values, so the columns show the last one.
        packets = rig.sim->rdmPort(0)->packetCount();
        found = rdm->getFixtureCount();
        state.ResumeTiming();
    }
    state.counters["packets"] = double(packets);
    state.counters["responders"] = double(found);
    // With no responder found this gives 0 instead of dividing by zero; 300 packets for 100
    // responders would give 3.
    state.counters["per_responder"] = found ? double(packets) / found : 0.0;
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    if (dir) {
        ::unlink((rig.folder + "/ferrolink.conf").c_str());
        ::rmdir(dir);
    }
}

void BM_RdmDiscoveryOnly(benchmark::State &state)
{
    BM_RdmDiscovery(state, false);
}

void BM_RdmDiscoveryAndInfo(benchmark::State &state)
{
    BM_RdmDiscovery(state, true);
}

} // namespace

BENCHMARK(BM_RdmDiscoveryOnly)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RdmDiscoveryAndInfo)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
