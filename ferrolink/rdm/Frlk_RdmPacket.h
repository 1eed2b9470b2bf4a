#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One RDM message (ANSI E1.20) and its bytes on the wire: start code 0xCC,
// sub-start code 0x01, message length, destination and source UIDs,
// transaction number, port id (requests) or response type (responses),
// message count, sub-device, command class, parameter id, parameter data
// length and data, then the 16-bit sum of every byte before it.
// Also the encoded answer to DISC_UNIQUE_BRANCH, which is no message.
class Frlk_RdmPacket
{
public:
    enum ParseResult {
        Ok,
        TooShort,        // fewer bytes than a message header or than its length
        BadStartCode,    // not 0xCC 0x01
        BadLength,       // message length disagrees with the data length
        BadChecksum,
        TrailingBytes    // more bytes than the message holds
    };

    uint64_t destination = 0;
    uint64_t source = 0;
    uint8_t transactionNumber = 0;
    // Port id in a request, response type in a response.
    uint8_t portOrResponseType = 1;
    uint8_t messageCount = 0;
    uint16_t subDevice = 0;
    uint8_t commandClass = 0;
    uint16_t pid = 0;
    std::vector<uint8_t> data;

    // The message's bytes; data past 231 bytes is cut.
    std::vector<uint8_t> toBytes() const;
    // Reads one message; the packet is untouched unless the result is Ok.
    static ParseResult parse(const uint8_t *bytes, size_t size, Frlk_RdmPacket &packet);
    static ParseResult parse(const std::vector<uint8_t> &bytes, Frlk_RdmPacket &packet)
    {
        return parse(bytes.data(), bytes.size(), packet);
    }

    // Sum of the bytes, modulo 65536.
    static uint16_t checksum(const uint8_t *bytes, size_t size);

    // The DISC_UNIQUE_BRANCH answer of a responder: seven 0xFE preamble
    // bytes, the 0xAA separator, the UID's six bytes each sent as (b | 0xAA)
    // and (b | 0x55), then the checksum of those twelve bytes in the same
    // form.
    static std::vector<uint8_t> encodeDiscoveryAnswer(uint64_t uid);
    // Reads such an answer (0 to 7 preamble bytes); false when it is
    // malformed or its checksum is wrong.
    static bool decodeDiscoveryAnswer(const std::vector<uint8_t> &bytes, uint64_t &uid);

    // Big-endian helpers.
    static void putUid(std::vector<uint8_t> &out, uint64_t uid);
    static uint64_t readUid(const uint8_t *bytes);
    static void put16(std::vector<uint8_t> &out, uint16_t value);
    static uint16_t read16(const uint8_t *bytes) { return uint16_t(bytes[0] << 8 | bytes[1]); }
    static uint32_t read32(const uint8_t *bytes)
    {
        return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    }
    // A text field: at most 32 bytes, ending at the first NUL.
    static std::string readText(const uint8_t *bytes, size_t size);
    // A text cut to 32 bytes without splitting a UTF-8 character.
    static std::string cutText(const std::string &text);
};
