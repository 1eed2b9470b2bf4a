/*
 * Turns the bytes of one request into the reply a single device would send, with the device's
 * values held in m_state. handle() parses the request, checks its destination, deals with the
 * silent and refusing faults, then answers discovery itself or passes on to handleGet() or
 * handleSet(). Those collect the parameter data and end in respond(), directly or through nack(),
 * where the answer is framed and the remaining faults are applied. A broadcast can change state
 * but gets no reply, except to a unique-branch search.
 */
#include "SimRdmResponder.h"

#include "Frlk_RdmConstant.h"
#include "Frlk_RdmPacket.h"

#include <algorithm>

namespace ferrolink {
namespace sim {

namespace {

using C = Frlk_RdmConstant;

// Adds no length byte or terminator, so callers append text as the last field and the reader takes
// its length from the data size.
void putText(std::vector<uint8_t> &out, const std::string &text)
{
    const std::string cut = Frlk_RdmPacket::cutText(text);
    out.insert(out.end(), cut.begin(), cut.end());
}

} // namespace

// The manufacturer id fills the bits above the 32-bit device id: 0x1234 and 1 give the UID
// 0x123400000001.
SimRdmResponder::SimRdmResponder(const SimRdmResponderConfig &responderConfig)
    : m_state(responderConfig),
      m_uid(uint64_t(responderConfig.manufacturerId) << 32 | responderConfig.deviceId)
{
    // footprint() indexes the list without a check, so there must be at least one personality.
    if (m_state.personalities.empty())
        m_state.personalities.push_back(SimRdmPersonalityConfig());
    // Counts and personality numbers travel in one byte; 256 entries would be reported as 0.
    if (m_state.personalities.size() > 255)
        m_state.personalities.resize(255);
    // Personalities are numbered from 1. With three of them, 0 becomes 1 and 9 becomes 3. This has
    // to follow the resizing above, which can shorten the list.
    m_state.currentPersonality =
        uint8_t(std::max<int>(1, std::min<int>(m_state.currentPersonality, int(m_state.personalities.size()))));
    if (m_state.sensors.size() > 255)
        m_state.sensors.resize(255);
}

void SimRdmResponder::setFault(SimRdmFault fault, bool inDiscovery)
{
    m_state.fault = fault;
    m_state.faultInDiscovery = inDiscovery;
}

void SimRdmResponder::setSensorValue(int sensor, int16_t value)
{
    // An index outside the list is ignored.
    if (sensor >= 0 && sensor < int(m_state.sensors.size()))
        m_state.sensors[size_t(sensor)].value = value;
}

uint16_t SimRdmResponder::footprint() const
{
    return m_state.personalities[size_t(m_state.currentPersonality - 1)].footprint;
}

bool SimRdmResponder::faultApplies(const Frlk_RdmPacket &request) const
{
    if (m_state.fault == SimRdmFault::None)
        return false;
    // Unless asked otherwise, discovery stays unaffected, so a misbehaving device can still be
    // found and muted.
    if (request.commandClass == C::DiscoveryCommand && !m_state.faultInDiscovery)
        return false;
    // An empty PID list means the fault covers all parameters.
    return m_state.faultPids.empty()
           || std::find(m_state.faultPids.begin(), m_state.faultPids.end(), request.pid) != m_state.faultPids.end();
}

// Addresses the answer back to the sender and echoes its transaction number, sub-device and PID,
// by which a controller matches answer to request. Refusals from nack() pass through here too, so
// they are subject to the same faults.
Frlk_RdmReply SimRdmResponder::respond(const Frlk_RdmPacket &request, uint8_t responseType,
                                       const std::vector<uint8_t> &data)
{
    Frlk_RdmPacket answer;
    answer.destination = request.source;
    answer.source = m_uid;
    answer.transactionNumber = request.transactionNumber;
    answer.portOrResponseType = responseType;
    answer.subDevice = request.subDevice;
    // E1.20 numbers a response class one above its request: GET, 0x20, is answered with 0x21.
    answer.commandClass = uint8_t(request.commandClass + 1);
    answer.pid = request.pid;
    answer.data = data;
    Frlk_RdmReply reply;
    reply.kind = Frlk_RdmReply::Answer;
    reply.delayUs = answerDelayUs;
    // These faults change fields before framing, so the packet is well formed but says the wrong
    // thing. The second switch damages the finished bytes instead.
    if (faultApplies(request)) {
        switch (m_state.fault) {
        case SimRdmFault::Nack:
            // Discovery commands keep their normal answer under this fault, as they do in
            // handle().
            if (request.commandClass != C::DiscoveryCommand) {
                answer.portOrResponseType = C::NackReason;
                answer.data.clear();
                Frlk_RdmPacket::put16(answer.data, C::NrHardwareFault);
            }
            break;
        case SimRdmFault::Late: reply.delayUs = lateDelayUs; break;
        // Flips the lowest bit, so a UID ending in 4 answers as one ending in 5.
        case SimRdmFault::WrongUid: answer.source = m_uid ^ 0x1; break;
        case SimRdmFault::WrongPid: answer.pid = uint16_t(request.pid + 1); break;
        default: break;
        }
    }
    reply.bytes = answer.toBytes();
    if (faultApplies(request)) {
        switch (m_state.fault) {
        // XOR with a non-zero value is sure to change the byte, whatever the checksum was.
        case SimRdmFault::BadChecksum: reply.bytes.back() ^= 0x5A; break;
        // Byte 2 is the message length in an E1.20 packet, so the answer claims four bytes more
        // than it carries: 24 becomes 28.
        case SimRdmFault::WrongLength: reply.bytes[2] = uint8_t(reply.bytes[2] + 4); break;
        case SimRdmFault::Truncated: reply.bytes.resize(reply.bytes.size() / 2); break;
        default: break;
        }
    }
    return reply;
}

Frlk_RdmReply SimRdmResponder::nack(const Frlk_RdmPacket &request, uint16_t reason)
{
    std::vector<uint8_t> data;
    Frlk_RdmPacket::put16(data, reason);
    return respond(request, C::NackReason, data);
}

Frlk_RdmReply SimRdmResponder::handle(const std::vector<uint8_t> &bytes)
{
    Frlk_RdmPacket request;
    if (Frlk_RdmPacket::parse(bytes, request) != Frlk_RdmPacket::Ok)
        return Frlk_RdmReply(); // a damaged request is not answered
    // There are two broadcast forms: the one to all devices, and the one to a single manufacturer,
    // with the low 32 bits all ones. 0x123400000001 also listens to 0x1234FFFFFFFF.
    const bool broadcast = request.destination == C::BroadcastUid
                           || (request.destination >> 32 == m_uid >> 32
                               && (request.destination & 0xFFFFFFFFull) == 0xFFFFFFFFull);
    if (!broadcast && request.destination != m_uid)
        return Frlk_RdmReply();
    // Counted before the faults are looked at, so a silent responder still shows that it read the
    // request.
    ++m_requests;
    // Must come before anything that changes state: a silent responder doesn't carry the request
    // out either.
    if (faultApplies(request) && m_state.fault == SimRdmFault::Silent)
        return Frlk_RdmReply();
    // A refusing responder carries nothing out.
    if (faultApplies(request) && m_state.fault == SimRdmFault::Nack && request.commandClass != C::DiscoveryCommand)
        return broadcast ? Frlk_RdmReply() : nack(request, C::NrHardwareFault);

    if (request.commandClass == C::DiscoveryCommand) {
        switch (request.pid) {
        case C::DiscUniqueBranch: {
            // A muted responder stays out of the search so that the others can be found. The data
            // must be two 6-byte UIDs, the lower and upper bound.
            if (m_muted || request.data.size() != 12)
                return Frlk_RdmReply();
            const uint64_t lower = Frlk_RdmPacket::readUid(request.data.data());
            const uint64_t upper = Frlk_RdmPacket::readUid(request.data.data() + 6);
            // Both bounds are inclusive, so a branch narrowed to exactly this UID still gets an
            // answer.
            if (m_uid < lower || m_uid > upper)
                return Frlk_RdmReply();
            // This answer has its own encoding without a packet header, so it bypasses respond().
            // Faults that alter header fields, such as a wrong PID, have no effect on it.
            Frlk_RdmReply reply;
            reply.kind = Frlk_RdmReply::Answer;
            reply.delayUs = answerDelayUs;
            reply.bytes = Frlk_RdmPacket::encodeDiscoveryAnswer(m_uid);
            if (faultApplies(request)) {
                if (m_state.fault == SimRdmFault::BadChecksum)
                    reply.bytes.back() = 0x55;
                else if (m_state.fault == SimRdmFault::Late)
                    reply.delayUs = lateDelayUs;
                else if (m_state.fault == SimRdmFault::Truncated)
                    reply.bytes.resize(12);
            }
            return reply;
        }
        case C::DiscMute:
        case C::DiscUnMute: {
            // Set before the broadcast check, because a search normally opens by un-muting all
            // devices with a broadcast.
            m_muted = request.pid == C::DiscMute;
            if (broadcast)
                return Frlk_RdmReply();
            std::vector<uint8_t> control;
            Frlk_RdmPacket::put16(control, 0);
            return respond(request, C::Ack, control);
        }
        default: return broadcast ? Frlk_RdmReply() : nack(request, C::NrUnknownPid);
        }
    }
    // Just the root device is modelled: 0 and 0xFFFF both reach the same values, and other
    // sub-device numbers are refused.
    if (request.subDevice != 0 && request.subDevice != 0xFFFF)
        return broadcast ? Frlk_RdmReply() : nack(request, C::NrSubDeviceOutOfRange);
    Frlk_RdmReply reply;
    // A broadcast GET has nothing to carry out and is skipped. A broadcast SET must still run for
    // its effect; its reply is dropped at the end.
    if (request.commandClass == C::GetCommand)
        reply = broadcast ? Frlk_RdmReply() : handleGet(request);
    else if (request.commandClass == C::SetCommand)
        reply = handleSet(request);
    else
        reply = nack(request, C::NrUnsupportedCommandClass);
    // Broadcast requests are carried out, never answered.
    return broadcast ? Frlk_RdmReply() : reply;
}

// Each case collects its fields in d in the order E1.20 lays them down. The fields carry no tags,
// so changing the order or width of one shifts whatever the controller reads after it.
Frlk_RdmReply SimRdmResponder::handleGet(const Frlk_RdmPacket &request)
{
    std::vector<uint8_t> d;
    const bool optional = m_state.optionalParameters;
    switch (request.pid) {
    case C::DeviceInfo:
        if (!request.data.empty())
            return nack(request, C::NrFormatError);
        Frlk_RdmPacket::put16(d, 0x0100);
        Frlk_RdmPacket::put16(d, m_state.modelId);
        Frlk_RdmPacket::put16(d, m_state.category);
        // High byte first: 0x01020304 goes out as 01 02 03 04.
        d.push_back(uint8_t(m_state.softwareVersionId >> 24));
        d.push_back(uint8_t(m_state.softwareVersionId >> 16));
        d.push_back(uint8_t(m_state.softwareVersionId >> 8));
        d.push_back(uint8_t(m_state.softwareVersionId));
        Frlk_RdmPacket::put16(d, footprint());
        d.push_back(m_state.currentPersonality);
        d.push_back(uint8_t(m_state.personalities.size()));
        // A device that uses no DMX slots has no start address and reports 0xFFFF; the stored
        // address is kept.
        Frlk_RdmPacket::put16(d, footprint() ? m_state.startAddress : 0xFFFF);
        Frlk_RdmPacket::put16(d, m_state.subDeviceCount);
        d.push_back(uint8_t(m_state.sensors.size()));
        return respond(request, C::Ack, d);
    case C::DeviceLabel: putText(d, m_state.label); return respond(request, C::Ack, d);
    case C::ManufacturerLabel:
        // With the optional parameters off, the device answers as one that doesn't know this PID.
        if (!optional)
            return nack(request, C::NrUnknownPid);
        putText(d, m_state.manufacturerLabel);
        return respond(request, C::Ack, d);
    case C::DeviceModelDescription:
        if (!optional)
            return nack(request, C::NrUnknownPid);
        putText(d, m_state.modelDescription);
        return respond(request, C::Ack, d);
    case C::SoftwareVersionLabel: putText(d, m_state.softwareVersionLabel); return respond(request, C::Ack, d);
    case C::DmxStartAddress:
        Frlk_RdmPacket::put16(d, footprint() ? m_state.startAddress : 0xFFFF);
        return respond(request, C::Ack, d);
    case C::DmxPersonality:
        d.push_back(m_state.currentPersonality);
        d.push_back(uint8_t(m_state.personalities.size()));
        return respond(request, C::Ack, d);
    case C::DmxPersonalityDescription: {
        if (request.data.size() != 1)
            return nack(request, C::NrFormatError);
        const uint8_t n = request.data[0];
        // Personalities count from 1, so with three of them 1 to 3 are valid. Sensors below count
        // from 0, so there 0 to 2 are.
        if (n < 1 || n > m_state.personalities.size())
            return nack(request, C::NrDataOutOfRange);
        const SimRdmPersonalityConfig &p = m_state.personalities[size_t(n - 1)];
        d.push_back(n);
        Frlk_RdmPacket::put16(d, p.footprint);
        putText(d, p.description);
        return respond(request, C::Ack, d);
    }
    case C::IdentifyDevice: d.push_back(m_identify ? 1 : 0); return respond(request, C::Ack, d);
    case C::SensorDefinition: {
        if (request.data.size() != 1)
            return nack(request, C::NrFormatError);
        const uint8_t n = request.data[0];
        if (n >= m_state.sensors.size())
            return nack(request, C::NrDataOutOfRange);
        const SimRdmSensorConfig &s = m_state.sensors[n];
        d.push_back(n);
        d.push_back(s.type);
        d.push_back(s.unit);
        d.push_back(s.prefix);
        // The same pair serves as the full range and as the normal range. Negative limits go out
        // in two's complement: -10 becomes 0xFFF6.
        Frlk_RdmPacket::put16(d, uint16_t(s.rangeMin));
        Frlk_RdmPacket::put16(d, uint16_t(s.rangeMax));
        Frlk_RdmPacket::put16(d, uint16_t(s.rangeMin));
        Frlk_RdmPacket::put16(d, uint16_t(s.rangeMax));
        d.push_back(0);
        putText(d, s.description);
        return respond(request, C::Ack, d);
    }
    case C::SensorValue: {
        if (request.data.size() != 1)
            return nack(request, C::NrFormatError);
        const uint8_t n = request.data[0];
        if (n >= m_state.sensors.size())
            return nack(request, C::NrDataOutOfRange);
        const int16_t v = m_state.sensors[n].value;
        d.push_back(n);
        // Present, lowest, highest and recorded value: all four carry the current reading.
        for (int i = 0; i < 4; ++i)
            Frlk_RdmPacket::put16(d, uint16_t(v));
        return respond(request, C::Ack, d);
    }
    default: return nack(request, C::NrUnknownPid);
    }
}

// Each case checks the data before it stores anything, so a refused request leaves the values as
// they were. Accepted ones are acknowledged without data.
Frlk_RdmReply SimRdmResponder::handleSet(const Frlk_RdmPacket &request)
{
    switch (request.pid) {
    case C::DeviceLabel:
        if (request.data.size() > C::MaxTextLength)
            return nack(request, C::NrFormatError);
        // A device that keeps its label still acknowledges the change; a controller finds out when
        // it reads the label back. Empty data is accepted and clears the label.
        if (!m_state.keepsLabel)
            m_state.label.assign(request.data.begin(), request.data.end());
        return respond(request, C::Ack, {});
    case C::DmxStartAddress: {
        if (request.data.size() != 2)
            return nack(request, C::NrFormatError);
        const uint16_t address = Frlk_RdmPacket::read16(request.data.data());
        if (address < 1 || address > 512)
            return nack(request, C::NrDataOutOfRange);
        m_state.startAddress = address;
        return respond(request, C::Ack, {});
    }
    case C::DmxPersonality: {
        if (request.data.size() != 1)
            return nack(request, C::NrFormatError);
        const uint8_t n = request.data[0];
        // A personality on the refused list gets the same answer as a number that doesn't exist.
        if (n < 1 || n > m_state.personalities.size()
            || std::find(m_state.refusedPersonalities.begin(), m_state.refusedPersonalities.end(), n)
                   != m_state.refusedPersonalities.end())
            return nack(request, C::NrDataOutOfRange);
        // footprint() follows from this at once, so the next DEVICE_INFO reports the new slot
        // count; the start address stays.
        m_state.currentPersonality = n;
        return respond(request, C::Ack, {});
    }
    case C::IdentifyDevice:
        if (request.data.size() != 1 || request.data[0] > 1)
            return nack(request, C::NrFormatError);
        m_identify = request.data[0] == 1;
        return respond(request, C::Ack, {});
    default: return nack(request, C::NrUnknownPid);
    }
}

} // namespace sim
} // namespace ferrolink
