#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// ANSI E1.31 (sACN) data packets: root layer, framing layer and DMP layer.
// The library always sends the full 512 slots behind a null start code.
class Frlk_SacnPacket
{
public:
    using Cid = std::array<uint8_t, 16>;

    static constexpr size_t DataPacketSize = 638;
    static constexpr size_t MinDataPacketSize = 126; // start code only
    static constexpr uint16_t MinUniverse = 1;
    static constexpr uint16_t MaxUniverse = 63999;
    static constexpr uint8_t OptionPreview = 0x80;
    static constexpr uint8_t OptionStreamTerminated = 0x40;
    static constexpr uint8_t MaxPriority = 200;
    // A source ending a stream sends this many terminating packets.
    static constexpr int TerminationPacketCount = 3;

    struct Data
    {
        Cid cid{};
        std::string sourceName;
        uint8_t priority = 0;
        uint16_t syncAddress = 0;
        uint8_t sequence = 0;
        uint8_t options = 0;
        uint16_t universe = 0;
        uint8_t startCode = 0;
        const uint8_t *slotData = nullptr; // points into the parsed datagram
        uint32_t slotCount = 0;         // values after the start code, at most 512
    };

    // Writes a 638-byte data packet (sourceName: null-terminated, at most 63
    // bytes are used); data longer than 512 is cut and shorter
    // data padded with zeros; a priority above 200 is sent as 200. 0 when
    // the buffer is too small or the universe is outside 1 to 63999.
    static size_t buildData(uint8_t *out, size_t capacity, const Cid &cid, const char *sourceName,
                            uint8_t priority, uint8_t sequence, uint16_t universe, const uint8_t *data,
                            uint32_t size, uint8_t options = 0);
    static bool parseData(const uint8_t *packet, size_t size, Data &data);

    // UUID text form (8-4-4-4-12 hexadecimal digits) and back.
    static std::string cidToText(const Cid &cid);
    static bool cidFromText(const std::string &text, Cid &cid);

    // Multicast group of a universe: 239.255.hi.lo (host order).
    static uint32_t multicastAddressFor(uint16_t universe);

    // E1.31 6.7.2: a packet whose sequence is not ahead of the last one by
    // more than -20 is out of order and must be dropped.
    static bool isSequenceAcceptable(uint8_t last, uint8_t received);
};
