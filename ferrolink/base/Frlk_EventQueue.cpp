#include "Frlk_EventQueue.h"

#include "Frlk_ThreadStart.h"

#include "Frlk_Log.h"

#include <chrono>
#include <exception>

Frlk_EventQueue::Frlk_EventQueue()
{
    m_thread = std::thread([this] {
        Frlk_ThreadStart::threadStarted();
        run();
    });
    m_threadId = m_thread.get_id();
}

Frlk_EventQueue::~Frlk_EventQueue()
{
    stop();
}

bool Frlk_EventQueue::post(std::function<void()> event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return false;
        m_events.push_back(std::move(event));
        ++m_posted;
    }
    m_wake.notify_one();
    return true;
}

bool Frlk_EventQueue::waitUntilProcessed(int timeoutMs)
{
    if (isQueueThread())
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    const unsigned long long target = m_posted;
    return m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_done >= target || m_stopping; })
           && m_done >= target;
}

void Frlk_EventQueue::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
        m_events.clear();
    }
    m_wake.notify_all();
    m_progress.notify_all();
    if (m_thread.joinable() && !isQueueThread())
        m_thread.join();
}

void Frlk_EventQueue::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_events.empty(); });
        if (m_stopping)
            return;
        std::function<void()> event = std::move(m_events.front());
        m_events.pop_front();
        lock.unlock();
        try {
            event();
        } catch (const std::exception &e) {
            Frlk_Log::write(Frlk_Log::Error, std::string("event handler threw: ") + e.what());
        } catch (...) {
            Frlk_Log::write(Frlk_Log::Error, "event handler threw an unknown exception");
        }
        event = nullptr; // release captured objects before reporting progress
        lock.lock();
        ++m_done;
        m_progress.notify_all();
    }
}

