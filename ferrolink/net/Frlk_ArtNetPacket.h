#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Art-Net 4 packets the library sends and understands: ArtPoll,
// ArtPollReply, ArtDmx and ArtSync. Builders write into caller buffers so the
// output path allocates nothing; parsers check every length before reading.
class Frlk_ArtNetPacket
{
public:
    static constexpr uint16_t OpPoll = 0x2000;
    static constexpr uint16_t OpPollReply = 0x2100;
    static constexpr uint16_t OpDmx = 0x5000;
    static constexpr uint16_t OpSync = 0x5200;
    static constexpr uint8_t ProtocolVersion = 14;

    static constexpr size_t PollSize = 22;
    static constexpr size_t SyncSize = 14;
    static constexpr size_t DmxHeaderSize = 18;
    static constexpr size_t DmxMaxSize = DmxHeaderSize + 512;
    // Shortest reply we read: up to and including the SwOut field.
    static constexpr size_t PollReplyMinSize = 194;
    static constexpr size_t PollReplySize = 239;

    struct PollReply
    {
        uint32_t ipAddress = 0; // host order
        uint16_t udpPort = 0;
        uint8_t net = 0;
        uint8_t subNet = 0;
        uint8_t bindIndex = 0;
        uint8_t style = 0; // 0 a node, 1 a controller
        std::string shortName;
        std::string longName;
        std::vector<uint8_t> portUniverses; // sub-net and universe byte per output port
    };

    struct Dmx
    {
        uint8_t sequence = 0;
        uint16_t portAddress = 0;
        const uint8_t *data = nullptr; // points into the parsed datagram
        uint32_t length = 0;           // at most 512
    };

    static size_t buildPoll(uint8_t *out, size_t capacity);
    // Data longer than 512 is cut; the length is padded to an even count of
    // at least 2 with zeros, as receivers expect.
    static size_t buildDmx(uint8_t *out, size_t capacity, uint8_t sequence, uint16_t portAddress,
                           const uint8_t *data, uint32_t size);
    static size_t buildSync(uint8_t *out, size_t capacity);
    // This program's answer to an ArtPoll, and the tests' nodes.
    static std::vector<uint8_t> buildPollReply(const PollReply &reply);

    // Op code of an Art-Net datagram, -1 when it is not one.
    static int opCode(const uint8_t *data, size_t size);
    static bool parsePollReply(const uint8_t *data, size_t size, PollReply &reply);
    static bool parseDmx(const uint8_t *data, size_t size, Dmx &dmx);
};
