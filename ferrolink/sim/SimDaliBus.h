#pragma once

#include "Frlk_DaliBusBackend.h"
#include "SimDaliGear.h"
#include "SimDaliLineClock.h"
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
    // On the line's clock: the start of the forward frame, and the end of
    // the backward frame (of the forward frame when none came).
    std::chrono::nanoseconds lineStart{0};
    std::chrono::nanoseconds lineEnd{0};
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
//
// Line time, IEC 62386-101 at 1200 bit/s (a bit 833.3 us): a forward frame
// is its start bit, its data bits and two stop bits (16 bits 15.83 ms, 24
// bits 22.5 ms), a backward frame 11 bits (9.17 ms). The gear answer after
// the shortest forward-to-backward settling time (5.5 ms); a forward frame
// follows a backward frame after 2.4 ms and a forward frame without answer
// after 13.5 ms (the shortest forward-to-forward settling time, that of
// the frames of one transaction). A command without answer thus takes
// 29.33 ms of line time, a query answered 32.9 ms. transmit() waits for
// the frame's time on the line's clock, outside the bus's lock; without a
// clock the times are only counted.
class SimDaliBus : public Frlk_DaliBusBackend
{
public:
    static constexpr size_t MaxGear = 64;
    // Frames kept: past it the oldest quarter goes.
    static constexpr size_t frameLimit = 262144;

    static std::chrono::nanoseconds forwardFrameTime(uint8_t bits);
    static constexpr std::chrono::nanoseconds backwardFrameTime{9166667};
    static constexpr std::chrono::nanoseconds answerSettlingTime{5500000};
    static constexpr std::chrono::nanoseconds afterAnswerSettlingTime{2400000};
    static constexpr std::chrono::nanoseconds afterForwardSettlingTime{13500000};

    explicit SimDaliBus(const SimDaliBusConfig &busConfig);

    bool isPowered() const override;
    Frlk_DaliReply transmit(const Frlk_DaliFrame &frame) override;
    // The second frame takes the line as soon as the first leaves it free,
    // on the line's schedule, whenever the sender gets to run again.
    Frlk_DaliReply transmitTwice(const Frlk_DaliFrame &frame) override;
    void setPowerChangeHandler(const void *owner, std::function<void()> handler) override;

    // Switches the bus power; gear starts at its power-on level when the
    // power comes back.
    void setPowered(bool powered);
    // While held, every frame waits before it goes out: a test sees a long
    // bus operation (a discovery) as running for as long as it likes.
    void setHeld(bool held);
    // The device the bus belongs to was unplugged (false) or plugged again:
    // an unplugged bus carries no frame (NotSent, while its power stays),
    // and a frame held or on the line when it went is not carried either.
    void setPlugged(bool plugged);
    // The clock the frames wait on (null: none, the times are only
    // counted). A frame already waiting keeps the clock it took.
    void setClock(std::shared_ptr<SimDaliLineClock> clock);
    // When the line is free for the next forward frame, on its clock.
    std::chrono::nanoseconds lineFreeAt() const;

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
    // One forward frame; `followsAtOnce`: it starts when the line is free,
    // not later when the sender ran late.
    Frlk_DaliReply transmitFrame(const Frlk_DaliFrame &frame, bool followsAtOnce);

    mutable std::mutex m_mutex;
    bool m_powered = true;
    bool m_held = false;
    bool m_plugged = true;
    std::shared_ptr<SimDaliLineClock> m_clock;
    // Under m_mutex: the line time from which the next frame may start.
    std::chrono::nanoseconds m_lineFree{0};
    std::condition_variable m_heldChanged;
    std::vector<SimDaliGear> m_gear;
    std::vector<SimDaliFrame> m_frames;
    std::map<const void *, std::shared_ptr<std::function<void()>>> m_powerHandlers;
};

} // namespace sim
} // namespace ferrolink
