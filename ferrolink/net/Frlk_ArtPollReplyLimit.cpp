#include "Frlk_ArtPollReplyLimit.h"

bool Frlk_ArtPollReplyLimit::allow(uint32_t sender, uint64_t nowMs, bool *firstRefusal)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (firstRefusal)
        *firstRefusal = false;
    if (!m_started || nowMs < m_windowStart || nowMs - m_windowStart >= WindowMs) {
        m_started = true;
        m_windowStart = nowMs;
        m_replies = 0;
        m_refusedInWindow = false;
        m_perSender.clear();
    }
    bool answered = m_replies < RepliesPerSecond;
    if (answered) {
        auto it = m_perSender.find(sender);
        if (it == m_perSender.end()) {
            // Past the bound of senders counted, a new one is not answered
            // in this window (the total bound is reached long before).
            if (m_perSender.size() >= MaxSenders)
                answered = false;
            else
                it = m_perSender.emplace(sender, 0).first;
        }
        if (answered && it->second >= RepliesPerSender)
            answered = false;
        if (answered) {
            ++it->second;
            ++m_replies;
        }
    }
    if (!answered) {
        ++m_refused;
        if (firstRefusal)
            *firstRefusal = !m_refusedInWindow;
        m_refusedInWindow = true;
    }
    return answered;
}

uint64_t Frlk_ArtPollReplyLimit::refusedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}
