#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class Frlk_DaliAction;
class Frlk_DaliInterface;

// The DALI send queue: the engine hands over the library actions of a frame
// and returns at once; the queue's own thread sends them in order (a DALI
// bus is slow) and deletes each after its send. A new frame's actions
// replace those not sent yet, which are deleted unsent.
//
// The interfaces must stay valid until stop() returns (the library keeps its
// device objects until it ends).
class DaliActionQueue
{
public:
    using Entry = std::pair<Frlk_DaliInterface *, std::unique_ptr<Frlk_DaliAction>>;

    DaliActionQueue();
    ~DaliActionQueue();

    DaliActionQueue(const DaliActionQueue &) = delete;
    DaliActionQueue &operator=(const DaliActionQueue &) = delete;

    // Drops (and deletes) the actions not sent yet.
    void clear();
    void enqueue(std::vector<Entry> entries);
    // Ends the thread once the action being sent is done; the rest is dropped.
    void stop();
    // Waits until nothing is queued or being sent (false on timeout).
    bool waitIdle(int timeoutMs);
    // Actions handed to an interface so far.
    unsigned long long sentCount() const;

    // The most actions waiting at once; a frame beyond it loses its excess.
    static constexpr size_t MaxQueued = 4096;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Entry> m_queue;
    bool m_sending = false;
    bool m_stop = false;
    unsigned long long m_sent = 0;
    std::thread m_thread;
};
