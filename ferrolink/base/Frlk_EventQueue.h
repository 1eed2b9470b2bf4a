#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The library's monitor thread: hot-plug, state-change and other
// notifications are queued here so that listeners always run on a library
// thread, in the order the events happened.
class Frlk_EventQueue
{
public:
    Frlk_EventQueue();
    ~Frlk_EventQueue();

    Frlk_EventQueue(const Frlk_EventQueue &) = delete;
    Frlk_EventQueue &operator=(const Frlk_EventQueue &) = delete;

    // False once the queue is stopped (the event is dropped).
    bool post(std::function<void()> event);
    // Blocks until every event posted before the call has run; false on
    // time-out or when called on the queue's own thread.
    bool waitUntilProcessed(int timeoutMs);
    // Drops what is still queued and joins the thread.
    void stop();
    bool isQueueThread() const { return std::this_thread::get_id() == m_threadId; }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_progress;
    std::deque<std::function<void()>> m_events;
    unsigned long long m_posted = 0;
    unsigned long long m_done = 0;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_threadId;
};
