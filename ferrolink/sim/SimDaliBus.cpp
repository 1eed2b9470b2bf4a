/*
 * Simulates one DALI line with its gear and logs the frames it carried. A sender waits while the
 * bus is held, takes its slot on the line, and then each gear receives the frame and the answers
 * are merged into one reply. m_lineFree is the time from which the next frame may start; without a
 * clock it still advances, but nobody waits for it. One mutex guards the state and is released
 * during clock waits and handler calls.
 */
#include "SimDaliBus.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace ferrolink {
namespace sim {

// 16-bit data 0x1234 answered with 0x0A reads "1234>0A", a collision reads "1234>##", and a frame
// without an answer is just "1234".
std::string SimDaliFrame::toString() const
{
    char text[16];
    if (bits == 24)
        std::snprintf(text, sizeof(text), "%06X", unsigned(data & 0xFFFFFF));
    else
        std::snprintf(text, sizeof(text), "%04X", unsigned(data & 0xFFFF));
    std::string s = text;
    if (reply == Frlk_DaliReply::Answer) {
        std::snprintf(text, sizeof(text), ">%02X", unsigned(value));
        s += text;
    } else if (reply == Frlk_DaliReply::Collision) {
        s += ">##";
    }
    return s;
}

// A 16-bit frame takes 19 bit times, 15833333 ns, and a 24-bit one takes 27, 22500000 ns.
// Multiplying before dividing keeps the rounding loss below a nanosecond.
std::chrono::nanoseconds SimDaliBus::forwardFrameTime(uint8_t bits)
{
    // A start bit, the data bits and two stop bits at 1200 bit/s.
    return std::chrono::nanoseconds((int64_t(bits) + 3) * 1000000000LL / 1200);
}

// Gear past MaxGear is ignored. A line speed of zero or less gives no clock, so frames pass
// without waiting.
SimDaliBus::SimDaliBus(const SimDaliBusConfig &busConfig)
    : m_powered(busConfig.powered),
      m_clock(busConfig.lineSpeed > 0 ? SimDaliLineClock::realTime(busConfig.lineSpeed) : nullptr)
{
    const size_t count = std::min(busConfig.gear.size(), MaxGear);
    m_gear.reserve(count);
    for (size_t i = 0; i < count; ++i)
        m_gear.emplace_back(busConfig.gear[i], int(i));
}

bool SimDaliBus::isPowered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_powered;
}

void SimDaliBus::setHeld(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_heldChanged.notify_all();
}

// Unplugging also wakes a sender waiting on a held bus, which then gets NotSent.
void SimDaliBus::setPlugged(bool plugged)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_plugged = plugged;
    }
    m_heldChanged.notify_all();
}

// The free time is set anew because the times of two clocks cannot be compared.
void SimDaliBus::setClock(std::shared_ptr<SimDaliLineClock> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
    m_lineFree = m_clock ? m_clock->now() : std::chrono::nanoseconds(0);
}

std::chrono::nanoseconds SimDaliBus::lineFreeAt() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lineFree;
}

Frlk_DaliReply SimDaliBus::transmit(const Frlk_DaliFrame &frame)
{
    return transmitFrame(frame, false);
}

// The repeat is skipped when the first frame was not sent; otherwise only the reply to the second
// one is returned.
Frlk_DaliReply SimDaliBus::transmitTwice(const Frlk_DaliFrame &frame)
{
    const Frlk_DaliReply first = transmitFrame(frame, false);
    return first.kind == Frlk_DaliReply::NotSent ? first : transmitFrame(frame, true);
}

Frlk_DaliReply SimDaliBus::transmitFrame(const Frlk_DaliFrame &frame, bool followsAtOnce)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_heldChanged.wait(lock, [this] { return !m_held || !m_plugged; });
    Frlk_DaliReply reply;
    if (!m_powered || !m_plugged) {
        reply.kind = Frlk_DaliReply::NotSent;
        return reply;
    }
    // The forward frame takes the line from when it is free; the sender
    // waits for its end without the lock, so the bus's readers go on.
    const std::shared_ptr<SimDaliLineClock> clock = m_clock;
    // A single frame starts now or when the line is free, whichever is later. A repeat starts
    // exactly at m_lineFree, so time the thread loses between the two does not widen the gap.
    const std::chrono::nanoseconds start =
        clock && !followsAtOnce ? std::max(clock->now(), m_lineFree) : m_lineFree;
    const std::chrono::nanoseconds forwardEnd = start + forwardFrameTime(frame.bits);
    m_lineFree = forwardEnd;
    if (clock) {
        lock.unlock();
        clock->waitUntil(forwardEnd);
        lock.lock();
        // The power or the device went while the frame was on the line:
        // it is lost.
        if (!m_powered || !m_plugged) {
            reply.kind = Frlk_DaliReply::NotSent;
            return reply;
        }
    }
    // A negative result from receive() means the gear stays silent. Two gears answering 10 and 20
    // make a collision, and the value left by the last one is cleared to 0.
    int answers = 0;
    for (SimDaliGear &g : m_gear) {
        const int a = g.receive(frame, start, forwardEnd);
        if (a >= 0) {
            ++answers;
            reply.value = uint8_t(a);
        }
    }
    reply.kind = answers == 0 ? Frlk_DaliReply::NoAnswer
                              : answers == 1 ? Frlk_DaliReply::Answer : Frlk_DaliReply::Collision;
    if (reply.kind != Frlk_DaliReply::Answer)
        reply.value = 0;
    // A full log drops its oldest quarter at once, so later frames need not each shift the whole
    // vector. frameCount() can therefore fall without clearFrames().
    if (m_frames.size() >= frameLimit)
        m_frames.erase(m_frames.begin(), m_frames.begin() + frameLimit / 4);
    // A backward frame, answer or collision, holds the line for its own
    // time; without one the next forward frame keeps its settling time.
    const bool backward = reply.kind != Frlk_DaliReply::NoAnswer;
    const std::chrono::nanoseconds end =
        backward ? forwardEnd + answerSettlingTime + backwardFrameTime : forwardEnd;
    m_lineFree = end + (backward ? afterAnswerSettlingTime : afterForwardSettlingTime);
    SimDaliFrame f;
    f.time = std::chrono::steady_clock::now();
    f.lineStart = start;
    f.lineEnd = end;
    f.bits = frame.bits;
    f.data = frame.data;
    f.reply = reply.kind;
    f.value = reply.value;
    m_frames.push_back(f);
    if (clock && end > forwardEnd) {
        lock.unlock();
        clock->waitUntil(end);
    }
    return reply;
}

// Each owner has one handler: setting another replaces it, and an empty function removes it.
void SimDaliBus::setPowerChangeHandler(const void *owner, std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (handler)
        m_powerHandlers[owner] = std::make_shared<std::function<void()>>(std::move(handler));
    else
        m_powerHandlers.erase(owner);
}

// Setting the present state again neither powers up gear nor calls handlers. Handlers run without
// the lock so that they can call back into the bus, and the shared pointers keep one alive even if
// it is removed while running.
void SimDaliBus::setPowered(bool powered)
{
    std::vector<std::shared_ptr<std::function<void()>>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_powered == powered)
            return;
        m_powered = powered;
        if (powered) {
            for (SimDaliGear &g : m_gear)
                g.powerUp();
        }
        for (const auto &h : m_powerHandlers)
            handlers.push_back(h.second);
    }
    for (const auto &h : handlers)
        (*h)();
}

size_t SimDaliBus::gearCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gear.size();
}

SimDaliGear::State SimDaliBus::gear(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_gear.size() ? m_gear[index].state() : SimDaliGear::State();
}

// When gear share a short address the lowest index is returned, and -1 when none has it.
int SimDaliBus::gearAtShortAddress(int shortAddress) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_gear.size(); ++i) {
        if (m_gear[i].state().shortAddress == shortAddress)
            return int(i);
    }
    return -1;
}

std::vector<SimDaliFrame> SimDaliBus::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<std::string> SimDaliBus::frameTexts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> texts;
    texts.reserve(m_frames.size());
    for (const SimDaliFrame &f : m_frames)
        texts.push_back(f.toString());
    return texts;
}

size_t SimDaliBus::frameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames.size();
}

void SimDaliBus::clearFrames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
}

} // namespace sim
} // namespace ferrolink
