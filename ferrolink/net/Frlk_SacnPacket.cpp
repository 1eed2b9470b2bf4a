/*
 * Encodes and decodes sACN data packets at fixed byte offsets, and offers helpers for CID text,
 * multicast addresses and sequence checks. buildData and parseData share the constants and
 * big-endian helpers below, so a layout change has to be made in both. parseData finishes its
 * checks before it writes to the caller's Data, so a rejected packet leaves that unchanged. Slot
 * values are not copied: the result points into the datagram, which must stay alive as long as
 * slotData is used.
 */
#include "Frlk_SacnPacket.h"

#include <algorithm>
#include <cstring>

namespace {

const uint8_t kAcnId[12] = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
constexpr uint32_t kVectorRootData = 0x00000004;
constexpr uint32_t kVectorFramingData = 0x00000002;
constexpr uint8_t kVectorDmpSetProperty = 0x02;
constexpr uint8_t kDmpAddressAndDataType = 0xA1;

void put16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void put32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

uint16_t get16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t get32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Flags (0x7) and a 12-bit length of the PDU starting at this field.
uint16_t flagsAndLength(size_t length)
{
    // A full packet gives 638 - 16 = 622 = 0x26E for the root layer, sent as 0x726E.
    return uint16_t(0x7000 | (length & 0x0FFF));
}

// Reads two bytes before it looks at available, so the caller must have checked the packet size
// first. Both lengths count from the length field itself: 0x726E yields 622, which fits only if at
// least 622 bytes remain from p on.
bool readPduLength(const uint8_t *p, size_t available, size_t &length)
{
    const uint16_t v = get16(p);
    if ((v & 0xF000) != 0x7000)
        return false;
    length = v & 0x0FFF;
    return length <= available;
}

} // namespace

size_t Frlk_SacnPacket::buildData(uint8_t *out, size_t capacity, const Cid &cid, const char *sourceName,
                                  uint8_t priority, uint8_t sequence, uint16_t universe, const uint8_t *data,
                                  uint32_t size, uint8_t options)
{
    if (capacity < DataPacketSize || universe < MinUniverse || universe > MaxUniverse)
        return 0;
    // The zeros double as padding: the unused part of the name field and the slots beyond the
    // caller's data are not written again below.
    std::memset(out, 0, DataPacketSize);
    // Root layer
    put16(out + 0, 0x0010);
    put16(out + 2, 0x0000);
    std::memcpy(out + 4, kAcnId, sizeof(kAcnId));
    // Each layer's length runs from its own length field to the packet's end: 622 here, 600 for
    // framing and 523 for DMP.
    put16(out + 16, flagsAndLength(DataPacketSize - 16));
    put32(out + 18, kVectorRootData);
    std::memcpy(out + 22, cid.data(), cid.size());
    // Framing layer
    put16(out + 38, flagsAndLength(DataPacketSize - 38));
    put32(out + 40, kVectorFramingData);
    size_t nameLength = 0;
    // A null name counts as empty. Stopping at 63 keeps byte 107, the last of the 64-byte field,
    // zero as terminator.
    while (sourceName && nameLength < 63 && sourceName[nameLength] != 0)
        ++nameLength;
    if (nameLength)
        std::memcpy(out + 44, sourceName, nameLength);
    out[108] = std::min<uint8_t>(priority, MaxPriority);
    put16(out + 109, 0); // no synchronisation universe
    out[111] = sequence;
    out[112] = options;
    put16(out + 113, universe);
    // DMP layer
    put16(out + 115, flagsAndLength(DataPacketSize - 115));
    out[117] = kVectorDmpSetProperty;
    out[118] = kDmpAddressAndDataType;
    put16(out + 119, 0x0000); // first property address
    put16(out + 121, 0x0001); // address increment
    put16(out + 123, 513);    // start code + 512 slots
    out[125] = 0;             // null start code
    // Null data sends 512 zero slots whatever size says. The cap keeps the copy inside the packet,
    // as 126 + 512 = 638.
    const uint32_t n = data ? std::min<uint32_t>(size, 512) : 0;
    if (n)
        std::memcpy(out + 126, data, n);
    return DataPacketSize;
}

bool Frlk_SacnPacket::parseData(const uint8_t *packet, size_t size, Data &data)
{
    // The fixed offsets read below end at byte 125, so this one size check covers them all.
    if (!packet || size < MinDataPacketSize)
        return false;
    if (get16(packet) != 0x0010 || get16(packet + 2) != 0x0000
        || std::memcmp(packet + 4, kAcnId, sizeof(kAcnId)) != 0)
        return false;
    size_t rootLength = 0;
    if (!readPduLength(packet + 16, size - 16, rootLength) || get32(packet + 18) != kVectorRootData)
        return false;
    size_t framingLength = 0;
    if (!readPduLength(packet + 38, size - 38, framingLength) || get32(packet + 40) != kVectorFramingData)
        return false;
    size_t dmpLength = 0;
    if (!readPduLength(packet + 115, size - 115, dmpLength) || packet[117] != kVectorDmpSetProperty
        || packet[118] != kDmpAddressAndDataType || get16(packet + 119) != 0 || get16(packet + 121) != 1)
        return false;
    // The count includes the start code: 1 means no slots at all, 513 a full universe.
    const uint16_t count = get16(packet + 123);
    if (count < 1 || count > 513)
        return false;
    // The three PDUs must nest and hold all announced values.
    const size_t end = 125 + size_t(count);
    // For 513 values end is 638, so the layers must announce at least 622, 600 and 523 bytes.
    // Longer announcements pass as long as they fit the datagram.
    if (end > size || 16 + rootLength < end || 38 + framingLength < end || 115 + dmpLength < end)
        return false;
    const uint16_t universe = get16(packet + 113);
    if (universe < MinUniverse || universe > MaxUniverse)
        return false;

    std::memcpy(data.cid.data(), packet + 22, data.cid.size());
    size_t nameLength = 0;
    // The bound matters because a received name may fill all 64 bytes without a terminator.
    while (nameLength < 64 && packet[44 + nameLength] != 0)
        ++nameLength;
    data.sourceName.assign(reinterpret_cast<const char *>(packet + 44), nameLength);
    data.priority = packet[108];
    data.syncAddress = get16(packet + 109);
    data.sequence = packet[111];
    data.options = packet[112];
    data.universe = universe;
    data.startCode = packet[125];
    // With a count of 1 this may point just past the datagram; slotCount is then 0 and nothing may
    // be read through it.
    data.slotData = packet + 126;
    data.slotCount = std::min<uint32_t>(uint32_t(count) - 1, 512);
    return true;
}

std::string Frlk_SacnPacket::cidToText(const Cid &cid)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < cid.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[cid[i] >> 4];
        text += digits[cid[i] & 0x0F];
    }
    return text;
}

bool Frlk_SacnPacket::cidFromText(const std::string &text, Cid &cid)
{
    if (text.size() != 36)
        return false;
    // Filled separately so that malformed text leaves the caller's cid as it was.
    Cid result{};
    size_t byte = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            ++i;
            continue;
        }
        int value = 0;
        // Consumes two digits and moves i itself, which is why the outer loop has no step. Each
        // group has an even number of digits, so a pair never runs into a hyphen. "3f" becomes 3 *
        // 16 + 15 = 63.
        for (int k = 0; k < 2; ++k, ++i) {
            const char c = text[i];
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                return false;
            value = value * 16 + v;
        }
        result[byte++] = uint8_t(value);
    }
    if (byte != cid.size())
        return false;
    cid = result;
    return true;
}

uint32_t Frlk_SacnPacket::multicastAddressFor(uint16_t universe)
{
    // Universe 258 is 0x0102 and gives 239.255.1.2.
    return (239u << 24) | (255u << 16) | (uint32_t(universe >> 8) << 8) | uint32_t(universe & 0xFF);
}

bool Frlk_SacnPacket::isSequenceAcceptable(uint8_t last, uint8_t received)
{
    // The difference wraps at 256 and is read as signed: 250 followed by 5 gives 11, a step ahead,
    // and is accepted. 10 followed by 5 gives -5 and is refused, as is a repeat (0). 100 followed
    // by 70 gives -30, too far back for a late packet, and is accepted as a new start.
    const int diff = int(int8_t(uint8_t(received - last)));
    return !(diff <= 0 && diff > -20);
}
