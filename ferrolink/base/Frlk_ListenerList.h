#pragma once

#include "Frlk_Log.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Listener registry used by every callback source of the library.
//
// - notify() calls each listener registered at that moment, skipping those
//   removed meanwhile, and never holds the lock while a listener runs.
// - remove() returns only once no other thread is still inside a call to that
//   listener, so the caller may delete it right after. A listener that removes
//   itself (or another listener) from inside a callback does not wait for its
//   own call, which would deadlock.
template <class L>
class Frlk_ListenerList
{
public:
    bool add(L *listener)
    {
        if (!listener)
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            return false;
        m_listeners.push_back(listener);
        return true;
    }

    bool remove(L *listener)
    {
        if (!listener)
            return false;
        std::unique_lock<std::mutex> lock(m_mutex);
        auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        const bool found = it != m_listeners.end();
        if (found)
            m_listeners.erase(it);
        const std::thread::id self = std::this_thread::get_id();
        m_idle.wait(lock, [&] {
            for (const Call &c : m_inFlight) {
                if (c.listener == listener && c.thread != self)
                    return false;
            }
            return true;
        });
        return found;
    }

    bool contains(L *listener) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listeners.size();
    }

    bool isEmpty() const { return size() == 0; }

    template <class F>
    void notify(F &&call)
    {
        std::vector<L *> snapshot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_listeners.empty())
                return;
            snapshot = m_listeners;
        }
        const std::thread::id self = std::this_thread::get_id();
        for (L *listener : snapshot) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
                    continue;
                m_inFlight.push_back(Call{listener, self});
            }
            try {
                call(listener);
            } catch (const std::exception &e) {
                Frlk_Log::write(Frlk_Log::Error, std::string("listener threw: ") + e.what());
            } catch (...) {
                Frlk_Log::write(Frlk_Log::Error, "listener threw an unknown exception");
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                for (auto it = m_inFlight.begin(); it != m_inFlight.end(); ++it) {
                    if (it->listener == listener && it->thread == self) {
                        m_inFlight.erase(it);
                        break;
                    }
                }
            }
            m_idle.notify_all();
        }
    }

private:
    struct Call
    {
        L *listener;
        std::thread::id thread;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<L *> m_listeners;
    std::vector<Call> m_inFlight;
};
