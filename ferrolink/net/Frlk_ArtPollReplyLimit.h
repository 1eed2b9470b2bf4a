#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

// How many ArtPoll this program answers: every Art-Net device answers
// ArtPoll, but controllers poll every 2.5 to 3 seconds, so a sender polling
// many times a second is a flood (or someone using the program to multiply
// traffic towards a forged address). Per second (fixed windows of 1000 ms)
// a sender gets at most RepliesPerSender replies and all senders together
// RepliesPerSecond; the senders counted are bounded. Thread-safe.
class Frlk_ArtPollReplyLimit
{
public:
    static constexpr int RepliesPerSender = 2;
    static constexpr int RepliesPerSecond = 40;
    static constexpr size_t MaxSenders = 1024;
    static constexpr uint64_t WindowMs = 1000;

    // True when a poll from this sender, arriving now, is answered.
    // firstRefusal (optional) is set when this is the window's first poll
    // left unanswered, so that a flood is logged once a second at most.
    bool allow(uint32_t sender, uint64_t nowMs, bool *firstRefusal = nullptr);
    // Polls left unanswered since construction.
    uint64_t refusedCount() const;

private:
    mutable std::mutex m_mutex;
    uint64_t m_windowStart = 0;
    bool m_started = false;
    bool m_refusedInWindow = false;
    int m_replies = 0;
    uint64_t m_refused = 0;
    std::map<uint32_t, int> m_perSender;
};
