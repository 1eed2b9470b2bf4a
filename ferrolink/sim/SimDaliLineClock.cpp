/*
 * Tells time and waits on one of two sources: the steady clock scaled by a speed factor, or a
 * counter that only advance() moves. The kind is fixed at construction. In real time, now() and
 * waitUntil() read only constants set there, so they take no lock. On a manual clock, advance()
 * and release() change the state under the mutex, then wake the waiters to test it again.
 */
#include "SimDaliLineClock.h"

#include <thread>

namespace ferrolink {
namespace sim {

// A speed of zero, below zero or NaN becomes 1, so waitUntil() never divides by zero.
SimDaliLineClock::SimDaliLineClock(bool manual, double speed)
    : m_manual(manual), m_speed(speed > 0 ? speed : 1.0), m_start(std::chrono::steady_clock::now())
{
}

std::shared_ptr<SimDaliLineClock> SimDaliLineClock::realTime(double speed)
{
    return std::shared_ptr<SimDaliLineClock>(new SimDaliLineClock(false, speed));
}

std::shared_ptr<SimDaliLineClock> SimDaliLineClock::manual()
{
    return std::shared_ptr<SimDaliLineClock>(new SimDaliLineClock(true, 1.0));
}

std::chrono::nanoseconds SimDaliLineClock::now() const
{
    if (m_manual) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
    }
    const auto real = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start);
    return std::chrono::nanoseconds(std::chrono::nanoseconds::rep(double(real.count()) * m_speed));
}

void SimDaliLineClock::waitUntil(std::chrono::nanoseconds t)
{
    if (!m_manual) {
        // At speed 10, a `t` of 50 ms falls 5 ms after m_start.
        const auto real = std::chrono::nanoseconds(std::chrono::nanoseconds::rep(double(t.count()) / m_speed));
        std::this_thread::sleep_until(m_start + real);
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiting;
    m_moved.notify_all();
    m_moved.wait(lock, [this, t] { return m_released || m_now >= t; });
    --m_waiting;
}

void SimDaliLineClock::advance(std::chrono::nanoseconds step)
{
    if (!m_manual)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += step;
    }
    m_moved.notify_all();
}

void SimDaliLineClock::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    m_moved.notify_all();
}

int SimDaliLineClock::waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

} // namespace sim
} // namespace ferrolink
