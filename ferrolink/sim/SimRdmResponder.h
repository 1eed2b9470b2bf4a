#pragma once

#include "Frlk_RdmPortBackend.h"
#include "SimDeviceConfig.h"

#include <cstdint>
#include <string>
#include <vector>

class Frlk_RdmPacket;

namespace ferrolink {
namespace sim {

// A simulated RDM responder: reads each request it is given as E1.20
// bytes and answers as a device would (discovery, DEVICE_INFO, labels,
// software version, start address, personalities, identify, sensors), or
// misbehaves as told. Not thread-safe: its line serialises the calls.
class SimRdmResponder
{
public:
    // Normal time to the start of an answer, and a late one.
    static constexpr uint32_t answerDelayUs = 176;
    static constexpr uint32_t lateDelayUs = 10000;

    explicit SimRdmResponder(const SimRdmResponderConfig &responderConfig);

    uint64_t uid() const { return m_uid; }
    bool isMuted() const { return m_muted; }

    // What it sends back for the request (kind NoAnswer when nothing).
    Frlk_RdmReply handle(const std::vector<uint8_t> &request);

    // Its present values.
    const SimRdmResponderConfig &state() const { return m_state; }
    bool identifying() const { return m_identify; }
    void setFault(SimRdmFault fault, bool inDiscovery = false);
    void setSensorValue(int sensor, int16_t value);
    // How many requests addressed to it (or broadcast) it read.
    size_t requestsRead() const { return m_requests; }

private:
    Frlk_RdmReply respond(const Frlk_RdmPacket &request, uint8_t responseType, const std::vector<uint8_t> &data);
    Frlk_RdmReply nack(const Frlk_RdmPacket &request, uint16_t reason);
    Frlk_RdmReply handleGet(const Frlk_RdmPacket &request);
    Frlk_RdmReply handleSet(const Frlk_RdmPacket &request);
    bool faultApplies(const Frlk_RdmPacket &request) const;
    uint16_t footprint() const;

    SimRdmResponderConfig m_state;
    uint64_t m_uid;
    bool m_muted = false;
    bool m_identify = false;
    size_t m_requests = 0;
};

} // namespace sim
} // namespace ferrolink
