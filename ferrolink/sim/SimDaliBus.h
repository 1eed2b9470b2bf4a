#pragma once

#include "Frlk_DaliBusBackend.h"
#include "SimDaliGear.h"
#include "SimDeviceConfig.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ferrolink {
namespace sim {

// One forward frame a simulated DALI bus carried and what came back.
struct SimDaliFrame
{
    std::chrono::steady_clock::time_point time;
    uint8_t bits = 16;
    uint32_t data = 0;
    Frlk_DaliReply::Kind reply = Frlk_DaliReply::NoAnswer;
    uint8_t value = 0;

    // "FE05" (16 bits) or "FFFE30" (24 bits) in hexadecimal, followed by
    // ">XX" for an answer or ">##" for a collision.
    std::string toString() const;
};

// A simulated DALI bus: its gear, its power and the frames it carried. The
// library is its only sender; tests read the frames and the gear.
class SimDaliBus : public Frlk_DaliBusBackend
{
public:
    static constexpr size_t MaxGear = 64;
    // Frames kept: past it the oldest quarter goes.
    static constexpr size_t frameLimit = 262144;

    explicit SimDaliBus(const SimDaliBusConfig &busConfig);

    bool isPowered() const override;
    Frlk_DaliReply transmit(const Frlk_DaliFrame &frame) override;
    void setPowerChangeHandler(const void *owner, std::function<void()> handler) override;

    // Switches the bus power; gear starts at its power-on level when the
    // power comes back.
    void setPowered(bool powered);
    // While held, every frame waits before it goes out: a test sees a long
    // bus operation (a discovery) as running for as long as it likes.
    void setHeld(bool held);

    size_t gearCount() const;
    // A copy of gear i's variables (default values past the end).
    SimDaliGear::State gear(size_t index) const;
    // Index of the gear at that short address, -1 when none (the first one
    // when several share it).
    int gearAtShortAddress(int shortAddress) const;

    std::vector<SimDaliFrame> frames() const;
    // The frames as text (SimDaliFrame::toString), oldest first.
    std::vector<std::string> frameTexts() const;
    size_t frameCount() const;
    void clearFrames();

private:
    mutable std::mutex m_mutex;
    bool m_powered = true;
    bool m_held = false;
    std::condition_variable m_heldChanged;
    std::vector<SimDaliGear> m_gear;
    std::vector<SimDaliFrame> m_frames;
    std::map<const void *, std::shared_ptr<std::function<void()>>> m_powerHandlers;
};

} // namespace sim
} // namespace ferrolink
