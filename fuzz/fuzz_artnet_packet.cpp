// Art-Net datagrams as the library's receive thread reads them: op code,
// ArtPollReply and ArtDmx parsing, and the node table the replies feed.

#include "FuzzSeeds.h"

#include "Frlk_ArtNetDiscovery.h"
#include "Frlk_ArtNetPacket.h"

#include <cstdlib>
#include <cstring>

namespace {

std::vector<trovafuzz::Seed> artNetSeeds()
{
    std::vector<trovafuzz::Seed> seeds;
    // One buffer serves several packets: it is given the full size for a builder, then cut to the
    // length the builder returns. Without the assign before the next build, it would offer only
    // the previous packet's length.
    trovafuzz::Seed b(Frlk_ArtNetPacket::DmxMaxSize);
    const uint8_t frame[5] = {1, 2, 3, 4, 5};
    b.resize(Frlk_ArtNetPacket::buildDmx(b.data(), b.size(), 7, 0x0123, frame, sizeof(frame)));
    seeds.push_back(b);
    b.assign(Frlk_ArtNetPacket::DmxMaxSize, 0);
    b.resize(Frlk_ArtNetPacket::buildDmx(b.data(), b.size(), 1, 0x7FFF, nullptr, 0));
    seeds.push_back(b);
    b.assign(Frlk_ArtNetPacket::PollSize, 0);
    b.resize(Frlk_ArtNetPacket::buildPoll(b.data(), b.size()));
    seeds.push_back(b);
    b.assign(Frlk_ArtNetPacket::SyncSize, 0);
    b.resize(Frlk_ArtNetPacket::buildSync(b.data(), b.size()));
    seeds.push_back(b);
    Frlk_ArtNetPacket::PollReply reply;
    reply.ipAddress = 0x0A000001;
    reply.udpPort = 0x1936;
    reply.net = 2;
    reply.subNet = 1;
    reply.bindIndex = 2;
    reply.shortName = "Stage left";
    reply.longName = "Stage left dimmer rack";
    reply.portUniverses = {1, 2, 3, 4};
    seeds.push_back(Frlk_ArtNetPacket::buildPollReply(reply));
    return seeds;
}

// The table lives across inputs, so replies from separate inputs merge in it. A finding here can
// therefore depend on inputs that ran earlier in the process.
Frlk_ArtNetDiscovery g_artNetFuzzNodes;
// Counts parsed replies instead of reading real time, so the same sequence of inputs gives the
// same timestamps.
uint64_t g_artNetFuzzClock = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("artnet_packet", artNetSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The receive thread reads into a 2048-byte buffer.
    if (size > 2048)
        return trovafuzz::PassedOver;
    // An exact-size copy, so a read past the datagram is caught.
    uint8_t *copy = static_cast<uint8_t *>(std::malloc(size ? size : 1));
    // An empty input still gets a one-byte block, but nothing is copied and the parser is told
    // size 0.
    if (size)
        std::memcpy(copy, data, size);
    const int op = Frlk_ArtNetPacket::opCode(copy, size);
    if (op == Frlk_ArtNetPacket::OpPollReply) {
        Frlk_ArtNetPacket::PollReply reply;
        if (Frlk_ArtNetPacket::parsePollReply(copy, size, reply)) {
            if (reply.portUniverses.size() > 4 || reply.shortName.size() > 18 || reply.longName.size() > 64)
                std::abort();
            // A few senders, so merging by bind index is exercised.
            g_artNetFuzzNodes.addReply(0x0A000000u | (size & 3), reply, ++g_artNetFuzzClock);
            // The sender comes from the low two bits of the size: 239 bytes gives 3, 240 gives 0.
            // Replies of equal length thus share a sender.
            const auto nodes = g_artNetFuzzNodes.nodesSince(0);
            for (const auto &n : nodes) {
                // At most 256 bind indexes with 4 ports each, 1024 in all; more would mean that
                // merging adds ports instead of replacing them.
                if (n.second.portUniverses.size() > 256 * 4)
                    std::abort();
            }
        }
    } else if (op == Frlk_ArtNetPacket::OpDmx) {
        Frlk_ArtNetPacket::Dmx dmx;
        if (Frlk_ArtNetPacket::parseDmx(copy, size, dmx)) {
            // The payload must lie inside the copy; ending exactly at its end is allowed.
            if (dmx.length > 512 || dmx.data + dmx.length > copy + size)
                std::abort();
            // Reads each payload byte; volatile keeps the compiler from dropping the loop, so a
            // memory checker sees every access.
            volatile uint8_t sum = 0;
            for (uint32_t i = 0; i < dmx.length; ++i)
                sum = uint8_t(sum + dmx.data[i]);
            (void)sum;
        }
    }
    // Freed only here because dmx.data points into the copy.
    std::free(copy);
    return 0;
}
