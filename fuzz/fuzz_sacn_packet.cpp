// sACN (E1.31) datagrams as the library's receive thread reads them: data
// packet parsing and the bounded source table the packets feed.

#include "FuzzSeeds.h"

#include "Frlk_SacnPacket.h"
#include "Frlk_SacnSourceTracker.h"

#include <cstdlib>
#include <cstring>

namespace {

// Each seed comes from the library's own buildData, so fuzzing starts from whole packets rather
// than having to find the layout by mutation.
std::vector<trovafuzz::Seed> sacnSeeds()
{
    std::vector<trovafuzz::Seed> seeds;
    Frlk_SacnPacket::Cid cid{};
    for (size_t i = 0; i < cid.size(); ++i)
        cid[i] = uint8_t(0x10 + i);
    const uint8_t frame[4] = {0x11, 0x22, 0x33, 0x44};
    // The rows reach the edges: 512 slots on universe 63999, the highest E1.31 allows for data,
    // and a stream end with no slots at all.
    const struct
    {
        uint16_t universe;
        uint8_t priority;
        uint8_t options;
        uint32_t size;
    } kinds[] = {{1, 100, 0, 4}, {63999, 200, 0, 512}, {7, 100, Frlk_SacnPacket::OptionStreamTerminated, 0},
                 {300, 50, Frlk_SacnPacket::OptionPreview, 4}};
    for (const auto &k : kinds) {
        trovafuzz::Seed b(Frlk_SacnPacket::DataPacketSize);
        std::vector<uint8_t> values(k.size, 0x5A);
        if (k.size == 4)
            std::memcpy(values.data(), frame, 4);
        // The buffer starts at full packet size and is cut to the length buildData returns, so a
        // 4-slot seed carries no unused tail.
        b.resize(Frlk_SacnPacket::buildData(b.data(), b.size(), cid, "TrovaPro2", k.priority, 9, k.universe,
                                            values.data(), k.size, k.options));
        seeds.push_back(b);
    }
    return seeds;
}

// Table and clock outlive a single input, so sources pile up across calls and what accept meets
// depends on the packets parsed before.
Frlk_SacnSourceTracker g_sacnFuzzSources;
uint64_t g_sacnFuzzClock = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("sacn_packet", sacnSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2048)
        return trovafuzz::PassedOver;
    // A heap block of exactly the input's size lets a memory checker catch a read even one byte
    // past the end; an empty input still gets one byte, as malloc(0) may return null.
    uint8_t *copy = static_cast<uint8_t *>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    Frlk_SacnPacket::Data packet;
    if (Frlk_SacnPacket::parseData(copy, size, packet)) {
        if (packet.slotCount > 512 || packet.slotData + packet.slotCount > copy + size
            || packet.universe < Frlk_SacnPacket::MinUniverse || packet.universe > Frlk_SacnPacket::MaxUniverse)
            std::abort();
        // Being volatile, the sum keeps the compiler from dropping the loop, so every slot byte is
        // really read.
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < packet.slotCount; ++i)
            sum = uint8_t(sum + packet.slotData[i]);
        (void)sum;
        // Time moves only with packets that parse: ten of them advance it by 70, rejected ones by
        // nothing.
        g_sacnFuzzClock += 7;
        g_sacnFuzzSources.accept(packet.cid, packet.universe, packet.sequence,
                                 (packet.options & Frlk_SacnPacket::OptionStreamTerminated) != 0, g_sacnFuzzClock);
        if (g_sacnFuzzSources.size() > Frlk_SacnSourceTracker::MaxEntries)
            std::abort();
        // What the library sends back out must read as the same packet.
        uint8_t out[Frlk_SacnPacket::DataPacketSize];
        const size_t n = Frlk_SacnPacket::buildData(out, sizeof(out), packet.cid, packet.sourceName.c_str(),
                                                    packet.priority, packet.sequence, packet.universe,
                                                    packet.slotData, packet.slotCount, packet.options);
        Frlk_SacnPacket::Data again;
        // The order matters: again is looked at only once a packet was built and parsed.
        if (n == 0 || !Frlk_SacnPacket::parseData(out, n, again) || again.universe != packet.universe
            || again.sequence != packet.sequence || std::memcmp(again.slotData, packet.slotData, packet.slotCount) != 0)
            std::abort();
    }
    // Freed last, since packet.slotData points into the copy and is still read by the rebuild and
    // the comparison.
    std::free(copy);
    return 0;
}
