#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace ferrolink {
namespace sim {

// The time of a simulated DALI line, from the clock's start. A bus that has
// one waits on it, outside its own lock, until each frame it carries is
// over, so its sender spends the line's time while readers of the bus go
// on. Two kinds:
// - real time, sped up by a factor (1: as a real line);
// - manual: time moves only by advance(), which a test calls; waiters wake
//   when it reaches them, and release() lets every waiter go for good.
// Thread-safe.
class SimDaliLineClock
{
public:
    static std::shared_ptr<SimDaliLineClock> realTime(double speed = 1.0);
    static std::shared_ptr<SimDaliLineClock> manual();

    std::chrono::nanoseconds now() const;
    // Returns once the clock has reached `t` (at once when it has).
    void waitUntil(std::chrono::nanoseconds t);
    // Manual clocks: moves the time on by `step` (real-time clocks: nothing).
    void advance(std::chrono::nanoseconds step);
    // Manual clocks: no wait holds any more, now or later.
    void release();
    // Manual clocks: how many threads wait on it now.
    int waiting() const;

private:
    SimDaliLineClock(bool manual, double speed);

    const bool m_manual;
    const double m_speed;
    const std::chrono::steady_clock::time_point m_start;
    mutable std::mutex m_mutex;
    std::condition_variable m_moved;
    std::chrono::nanoseconds m_now{0};
    bool m_released = false;
    int m_waiting = 0;
};

} // namespace sim
} // namespace ferrolink
