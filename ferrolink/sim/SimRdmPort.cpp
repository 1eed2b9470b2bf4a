/*
 * Puts a request to the responders in turn, merges their answers into the one reply the line
 * carries, lets a script replace that reply, and logs the exchange. One mutex guards the
 * responders, script, flags and log. The responders do no locking of their own, so calls to them
 * must stay inside that lock.
 */
#include "SimRdmPort.h"

#include <algorithm>

namespace ferrolink {
namespace sim {

SimRdmPort::SimRdmPort(const std::vector<SimRdmResponderConfig> &responders)
{
    for (const SimRdmResponderConfig &r : responders)
        if (m_responders.size() < MaxResponders)
            m_responders.emplace_back(r);
}

Frlk_RdmReply SimRdmPort::transact(const std::vector<uint8_t> &request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Frlk_RdmReply result;
    // A broken line returns here, so the responders don't read the request, the script isn't
    // called and no packet is logged.
    if (!m_connected) {
        result.kind = Frlk_RdmReply::NotSent;
        return result;
    }
    int answers = 0;
    for (SimRdmResponder &responder : m_responders) {
        Frlk_RdmReply reply = responder.handle(request);
        if (reply.kind != Frlk_RdmReply::Answer)
            continue;
        // The first answer is taken whole; later ones are merged into it below.
        if (answers++ == 0) {
            result = std::move(reply);
            continue;
        }
        // Several drivers on the line at once: the bits of all of them.
        if (reply.bytes.size() > result.bytes.size())
            result.bytes.resize(reply.bytes.size(), 0);
        // Bits are ORed as on a shared line: 0xAA over 0x55 reads 0xFF. Past the end of a shorter
        // answer, the longer one's bytes stand as they are.
        for (size_t i = 0; i < reply.bytes.size(); ++i)
            result.bytes[i] |= reply.bytes[i];
        // The line goes active with the earliest driver, so delays of 176 and 10000 give 176.
        result.delayUs = std::min(result.delayUs, reply.delayUs);
        result.kind = m_collisionsAsBytes ? Frlk_RdmReply::Answer : Frlk_RdmReply::Collision;
    }
    // Running after the responders, the script replaces just the reply: a mute or a new address
    // has already taken effect, and answers still counts the real responders.
    if (m_script) {
        Frlk_RdmReply scripted;
        if (m_script(request, scripted))
            result = std::move(scripted);
    }
    // Dropping a quarter at once (65536 of 262144) means the costly shift of the remaining packets
    // happens once per 65536 requests, not on each one.
    if (m_packets.size() >= packetLimit)
        m_packets.erase(m_packets.begin(), m_packets.begin() + long(packetLimit / 4));
    SimRdmPacket packet;
    packet.time = std::chrono::steady_clock::now();
    packet.request = request;
    packet.reply = result.kind;
    packet.answers = answers;
    packet.answer = result.bytes;
    packet.delayUs = result.delayUs;
    m_packets.push_back(std::move(packet));
    return result;
}

void SimRdmPort::setConnected(bool connected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connected = connected;
}

void SimRdmPort::setCollisionsAsBytes(bool asBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_collisionsAsBytes = asBytes;
}

void SimRdmPort::setScript(Script script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = std::move(script);
}

size_t SimRdmPort::responderCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_responders.size();
}

SimRdmResponderConfig SimRdmPort::responder(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made before the lock is released, so the caller holds no reference into the
    // vector.
    return index < m_responders.size() ? m_responders[index].state() : SimRdmResponderConfig();
}

bool SimRdmPort::responderIdentifying(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_responders.size() && m_responders[index].identifying();
}

bool SimRdmPort::responderMuted(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_responders.size() && m_responders[index].isMuted();
}

void SimRdmPort::setFault(size_t index, SimRdmFault fault, bool inDiscovery)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_responders.size())
        m_responders[index].setFault(fault, inDiscovery);
}

void SimRdmPort::setSensorValue(size_t index, int sensor, int16_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_responders.size())
        m_responders[index].setSensorValue(sensor, value);
}

void SimRdmPort::addResponder(const SimRdmResponderConfig &responderConfig)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_responders.size() < MaxResponders)
        m_responders.emplace_back(responderConfig);
}

void SimRdmPort::removeResponder(size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Later responders move down one index, so indexes a caller has kept must be adjusted.
    if (index < m_responders.size())
        m_responders.erase(m_responders.begin() + long(index));
}

std::vector<SimRdmPacket> SimRdmPort::packets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets;
}

size_t SimRdmPort::packetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets.size();
}

void SimRdmPort::clearPackets()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packets.clear();
}

} // namespace sim
} // namespace ferrolink
