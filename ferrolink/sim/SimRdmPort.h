#pragma once

#include "Frlk_RdmPortBackend.h"
#include "SimRdmResponder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace ferrolink {
namespace sim {

// One request a simulated RDM line carried and what came back on it.
struct SimRdmPacket
{
    std::chrono::steady_clock::time_point time;
    std::vector<uint8_t> request;
    Frlk_RdmReply::Kind reply = Frlk_RdmReply::NoAnswer;
    // Responders that answered (several: a collision, whether flagged or not).
    int answers = 0;
    std::vector<uint8_t> answer;
    uint32_t delayUs = 0;
};

// The RDM side of one DMX port of a simulated device: its responders and
// every packet that went over it. Several answers to one request (only
// DISC_UNIQUE_BRANCH draws them) come back as the bytes of all answers laid
// over each other, as a line would read them: flagged as a collision, or,
// with setCollisionsAsBytes, passed on as one answer, as a real line does.
class SimRdmPort : public Frlk_RdmPortBackend
{
public:
    // Packets kept: past it the oldest quarter goes.
    static constexpr size_t packetLimit = 262144;
    // Responders a line carries at most; further ones are left off.
    static constexpr size_t MaxResponders = 1024;

    explicit SimRdmPort(const std::vector<SimRdmResponderConfig> &responders);

    Frlk_RdmReply transact(const std::vector<uint8_t> &request) override;

    // The line breaks (the device went): requests are no longer carried.
    void setConnected(bool connected);
    // Collisions come back as an answer of the laid-over bytes, unflagged.
    void setCollisionsAsBytes(bool asBytes);
    // What comes back written by the caller: the script sees each request
    // (after the responders read it) and, when it returns true, its reply is
    // the line's. Called with the line's lock held; it must not call the
    // port. An empty script ends the scripting.
    using Script = std::function<bool(const std::vector<uint8_t> &request, Frlk_RdmReply &reply)>;
    void setScript(Script script);

    size_t responderCount() const;
    // A copy of responder i's present values (default values past the end).
    SimRdmResponderConfig responder(size_t index) const;
    bool responderIdentifying(size_t index) const;
    bool responderMuted(size_t index) const;
    void setFault(size_t index, SimRdmFault fault, bool inDiscovery = false);
    void setSensorValue(size_t index, int sensor, int16_t value);
    void addResponder(const SimRdmResponderConfig &responderConfig);
    void removeResponder(size_t index);

    std::vector<SimRdmPacket> packets() const;
    size_t packetCount() const;
    void clearPackets();

private:
    mutable std::mutex m_mutex;
    bool m_connected = true;
    bool m_collisionsAsBytes = false;
    Script m_script;
    std::vector<SimRdmResponder> m_responders;
    std::vector<SimRdmPacket> m_packets;
};

} // namespace sim
} // namespace ferrolink
