#include "DaliActionQueue.h"

#include "Frlk_DaliAction.h"
#include "Frlk_DaliInterface.h"
#include "QCrashDumpHandler.h"

#include <chrono>

DaliActionQueue::DaliActionQueue()
{
    m_thread = std::thread([this] {
        // A crash while sending still leaves a dump.
        QCrashDumpHandler::prepareThread();
        run();
    });
}

DaliActionQueue::~DaliActionQueue()
{
    stop();
}

void DaliActionQueue::clear()
{
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_queue);
    }
    m_idle.notify_all();
}

void DaliActionQueue::enqueue(std::vector<Entry> entries)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        for (Entry &e : entries) {
            if (m_queue.size() >= MaxQueued)
                break;
            if (e.first && e.second)
                m_queue.push_back(std::move(e));
        }
    }
    m_wake.notify_one();
}

void DaliActionQueue::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    clear();
}

bool DaliActionQueue::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_queue.empty() && !m_sending; });
}

unsigned long long DaliActionQueue::sentCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

void DaliActionQueue::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        m_sending = true;
        lock.unlock();
        // The library reports a refusal through its last error; a DALI
        // action is not retried.
        entry.first->sendDaliAction(*entry.second);
        entry.second.reset();
        lock.lock();
        m_sending = false;
        ++m_sent;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}
