#include "Frlk_ArtNetPacket.h"

#include <algorithm>
#include <cstring>

namespace {

const uint8_t kId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', 0};

void writeHeader(uint8_t *out, uint16_t opCode)
{
    std::memcpy(out, kId, 8);
    out[8] = uint8_t(opCode & 0xFF); // op codes are little-endian
    out[9] = uint8_t(opCode >> 8);
}

std::string readText(const uint8_t *p, size_t max)
{
    size_t n = 0;
    while (n < max && p[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char *>(p), n);
}

void writeText(uint8_t *p, size_t max, const std::string &text)
{
    const size_t n = std::min(text.size(), max - 1);
    std::memcpy(p, text.data(), n);
    p[n] = 0;
}

} // namespace

size_t Frlk_ArtNetPacket::buildPoll(uint8_t *out, size_t capacity)
{
    if (capacity < PollSize)
        return 0;
    std::memset(out, 0, PollSize);
    writeHeader(out, OpPoll);
    out[10] = 0;
    out[11] = ProtocolVersion;
    out[12] = 0; // flags: no targeted mode, reply only to this poll
    out[13] = 0; // diagnostics priority
    out[14] = 0x7F; // target port address top (unused without targeted mode)
    out[15] = 0xFF;
    return PollSize;
}

size_t Frlk_ArtNetPacket::buildDmx(uint8_t *out, size_t capacity, uint8_t sequence, uint16_t portAddress,
                                   const uint8_t *data, uint32_t size)
{
    const uint32_t n = data ? std::min<uint32_t>(size, 512) : 0;
    uint32_t length = std::max<uint32_t>(n + (n & 1u), 2);
    if (capacity < DmxHeaderSize + length)
        return 0;
    writeHeader(out, OpDmx);
    out[10] = 0;
    out[11] = ProtocolVersion;
    out[12] = sequence;
    out[13] = 0; // physical port
    out[14] = uint8_t(portAddress & 0xFF);
    out[15] = uint8_t((portAddress >> 8) & 0x7F);
    out[16] = uint8_t(length >> 8);
    out[17] = uint8_t(length & 0xFF);
    if (n)
        std::memcpy(out + DmxHeaderSize, data, n);
    if (length > n)
        std::memset(out + DmxHeaderSize + n, 0, length - n);
    return DmxHeaderSize + length;
}

size_t Frlk_ArtNetPacket::buildSync(uint8_t *out, size_t capacity)
{
    if (capacity < SyncSize)
        return 0;
    writeHeader(out, OpSync);
    out[10] = 0;
    out[11] = ProtocolVersion;
    out[12] = 0; // aux
    out[13] = 0;
    return SyncSize;
}

std::vector<uint8_t> Frlk_ArtNetPacket::buildPollReply(const PollReply &reply)
{
    std::vector<uint8_t> out(PollReplySize, 0);
    writeHeader(out.data(), OpPollReply);
    out[10] = uint8_t(reply.ipAddress >> 24);
    out[11] = uint8_t(reply.ipAddress >> 16);
    out[12] = uint8_t(reply.ipAddress >> 8);
    out[13] = uint8_t(reply.ipAddress);
    out[14] = uint8_t(reply.udpPort & 0xFF);
    out[15] = uint8_t(reply.udpPort >> 8);
    out[18] = reply.net & 0x7F;
    out[19] = reply.subNet & 0x0F;
    writeText(&out[26], 18, reply.shortName);
    writeText(&out[44], 64, reply.longName);
    const size_t ports = std::min<size_t>(reply.portUniverses.size(), 4);
    out[172] = 0;
    out[173] = uint8_t(ports);
    for (size_t i = 0; i < ports; ++i) {
        out[174 + i] = 0x80; // can output DMX
        out[190 + i] = reply.portUniverses[i] & 0x0F;
    }
    out[200] = reply.style;
    out[207] = out[10]; // bind IP: the root device itself
    out[208] = out[11];
    out[209] = out[12];
    out[210] = out[13];
    out[211] = reply.bindIndex;
    return out;
}

int Frlk_ArtNetPacket::opCode(const uint8_t *data, size_t size)
{
    if (!data || size < 10 || std::memcmp(data, kId, 8) != 0)
        return -1;
    return int(data[8]) | (int(data[9]) << 8);
}

bool Frlk_ArtNetPacket::parsePollReply(const uint8_t *data, size_t size, PollReply &reply)
{
    if (opCode(data, size) != OpPollReply || size < PollReplyMinSize)
        return false;
    reply = PollReply();
    reply.ipAddress = (uint32_t(data[10]) << 24) | (uint32_t(data[11]) << 16) | (uint32_t(data[12]) << 8)
                      | uint32_t(data[13]);
    reply.udpPort = uint16_t(data[14] | (data[15] << 8));
    reply.net = data[18] & 0x7F;
    reply.subNet = data[19] & 0x0F;
    reply.shortName = readText(data + 26, 18);
    reply.longName = readText(data + 44, 64);
    const unsigned ports = std::min<unsigned>((unsigned(data[172]) << 8) | data[173], 4);
    for (unsigned i = 0; i < ports; ++i)
        reply.portUniverses.push_back(uint8_t((reply.subNet << 4) | (data[190 + i] & 0x0F)));
    reply.style = size > 200 ? data[200] : 0;
    reply.bindIndex = size > 211 ? data[211] : 0;
    return true;
}

bool Frlk_ArtNetPacket::parseDmx(const uint8_t *data, size_t size, Dmx &dmx)
{
    if (opCode(data, size) != OpDmx || size < DmxHeaderSize)
        return false;
    const unsigned version = (unsigned(data[10]) << 8) | data[11];
    if (version < ProtocolVersion)
        return false;
    const uint32_t length = (uint32_t(data[16]) << 8) | data[17];
    if (length == 0 || length > size - DmxHeaderSize)
        return false;
    dmx.sequence = data[12];
    dmx.portAddress = uint16_t(data[14] | ((data[15] & 0x7F) << 8));
    dmx.data = data + DmxHeaderSize;
    dmx.length = std::min<uint32_t>(length, 512);
    return true;
}
