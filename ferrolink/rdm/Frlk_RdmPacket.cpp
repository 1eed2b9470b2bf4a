#include "Frlk_RdmPacket.h"

#include "Frlk_RdmConstant.h"

#include <algorithm>

void Frlk_RdmPacket::putUid(std::vector<uint8_t> &out, uint64_t uid)
{
    for (int shift = 40; shift >= 0; shift -= 8)
        out.push_back(uint8_t(uid >> shift));
}

uint64_t Frlk_RdmPacket::readUid(const uint8_t *bytes)
{
    uint64_t uid = 0;
    for (int i = 0; i < 6; ++i)
        uid = uid << 8 | bytes[i];
    return uid;
}

void Frlk_RdmPacket::put16(std::vector<uint8_t> &out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

uint16_t Frlk_RdmPacket::checksum(const uint8_t *bytes, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return uint16_t(sum);
}

std::vector<uint8_t> Frlk_RdmPacket::toBytes() const
{
    const size_t pdl = std::min<size_t>(data.size(), Frlk_RdmConstant::MaxParameterDataLength);
    std::vector<uint8_t> out;
    out.reserve(Frlk_RdmConstant::HeaderSize + pdl + 2);
    out.push_back(Frlk_RdmConstant::StartCode);
    out.push_back(Frlk_RdmConstant::SubStartCode);
    out.push_back(uint8_t(Frlk_RdmConstant::HeaderSize + pdl));
    putUid(out, destination);
    putUid(out, source);
    out.push_back(transactionNumber);
    out.push_back(portOrResponseType);
    out.push_back(messageCount);
    put16(out, subDevice);
    out.push_back(commandClass);
    put16(out, pid);
    out.push_back(uint8_t(pdl));
    out.insert(out.end(), data.begin(), data.begin() + long(pdl));
    put16(out, checksum(out.data(), out.size()));
    return out;
}

Frlk_RdmPacket::ParseResult Frlk_RdmPacket::parse(const uint8_t *bytes, size_t size, Frlk_RdmPacket &packet)
{
    if (size < size_t(Frlk_RdmConstant::HeaderSize) + 2)
        return TooShort;
    if (bytes[0] != Frlk_RdmConstant::StartCode || bytes[1] != Frlk_RdmConstant::SubStartCode)
        return BadStartCode;
    const size_t length = bytes[2];
    const size_t pdl = bytes[23];
    if (length < Frlk_RdmConstant::HeaderSize || length != Frlk_RdmConstant::HeaderSize + pdl)
        return BadLength;
    if (size < length + 2)
        return TooShort;
    if (checksum(bytes, length) != read16(bytes + length))
        return BadChecksum;
    if (size > length + 2)
        return TrailingBytes;
    packet.destination = readUid(bytes + 3);
    packet.source = readUid(bytes + 9);
    packet.transactionNumber = bytes[15];
    packet.portOrResponseType = bytes[16];
    packet.messageCount = bytes[17];
    packet.subDevice = read16(bytes + 18);
    packet.commandClass = bytes[20];
    packet.pid = read16(bytes + 21);
    packet.data.assign(bytes + 24, bytes + 24 + pdl);
    return Ok;
}

std::vector<uint8_t> Frlk_RdmPacket::encodeDiscoveryAnswer(uint64_t uid)
{
    std::vector<uint8_t> out(7, 0xFE);
    out.push_back(0xAA);
    uint16_t sum = 0;
    for (int shift = 40; shift >= 0; shift -= 8) {
        const uint8_t b = uint8_t(uid >> shift);
        out.push_back(b | 0xAA);
        out.push_back(b | 0x55);
        sum = uint16_t(sum + (b | 0xAA) + (b | 0x55));
    }
    out.push_back(uint8_t(sum >> 8) | 0xAA);
    out.push_back(uint8_t(sum >> 8) | 0x55);
    out.push_back(uint8_t(sum) | 0xAA);
    out.push_back(uint8_t(sum) | 0x55);
    return out;
}

bool Frlk_RdmPacket::decodeDiscoveryAnswer(const std::vector<uint8_t> &bytes, uint64_t &uid)
{
    size_t i = 0;
    while (i < bytes.size() && i < 7 && bytes[i] == 0xFE)
        ++i;
    if (i >= bytes.size() || bytes[i] != 0xAA)
        return false;
    ++i;
    if (bytes.size() - i != 16)
        return false;
    const uint8_t *e = bytes.data() + i;
    uint64_t value = 0;
    uint16_t sum = 0;
    for (int k = 0; k < 6; ++k) {
        const uint8_t hi = e[2 * k], lo = e[2 * k + 1];
        // Every bit must have come through one of the two halves.
        if ((hi & 0xAA) != 0xAA || (lo & 0x55) != 0x55)
            return false;
        value = value << 8 | uint8_t(hi & lo);
        sum = uint16_t(sum + hi + lo);
    }
    const uint8_t *c = e + 12;
    if ((c[0] & 0xAA) != 0xAA || (c[1] & 0x55) != 0x55 || (c[2] & 0xAA) != 0xAA || (c[3] & 0x55) != 0x55)
        return false;
    const uint16_t stated = uint16_t(uint8_t(c[0] & c[1]) << 8 | uint8_t(c[2] & c[3]));
    if (stated != sum)
        return false;
    uid = value;
    return true;
}

std::string Frlk_RdmPacket::readText(const uint8_t *bytes, size_t size)
{
    size = std::min<size_t>(size, Frlk_RdmConstant::MaxTextLength);
    size_t end = 0;
    while (end < size && bytes[end] != 0)
        ++end;
    return std::string(reinterpret_cast<const char *>(bytes), end);
}

std::string Frlk_RdmPacket::cutText(const std::string &text)
{
    if (text.size() <= Frlk_RdmConstant::MaxTextLength)
        return text;
    size_t end = Frlk_RdmConstant::MaxTextLength;
    // Step back over continuation bytes so that no character is split.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
