/*
 * Decides packet by packet whether a source's data is used, keeping the last accepted sequence and
 * time per CID and universe. The mutex guards the map in every public method.
 */
#include "Frlk_SacnSourceTracker.h"

bool Frlk_SacnSourceTracker::accept(const Frlk_SacnPacket::Cid &cid, uint16_t universe, uint8_t sequence,
                                    bool terminated, uint64_t nowMs)
{
    const Key key(cid, universe);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    if (terminated) {
        if (it != m_entries.end())
            m_entries.erase(it);
        return false;
    }
    if (it != m_entries.end()) {
        // A gap of exactly 2500 ms still counts as fresh. The subtraction is unsigned, so nowMs
        // must not run backwards.
        const bool fresh = nowMs - it->second.lastSeenMs <= ExpiryMs;
        // A refused packet does not renew lastSeenMs, so a source that restarts its numbering is
        // taken again after the time-out at the latest.
        if (fresh && !Frlk_SacnPacket::isSequenceAcceptable(it->second.sequence, sequence))
            return false;
        it->second = Entry{sequence, nowMs};
        return true;
    }
    if (m_entries.size() >= MaxEntries)
        makeRoomLocked(nowMs);
    m_entries.emplace(key, Entry{sequence, nowMs});
    return true;
}

void Frlk_SacnSourceTracker::makeRoomLocked(uint64_t nowMs)
{
    auto stalest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (nowMs - it->second.lastSeenMs > ExpiryMs) {
            it = m_entries.erase(it);
            continue;
        }
        if (stalest == m_entries.end() || it->second.lastSeenMs < stalest->second.lastSeenMs)
            stalest = it;
        ++it;
    }
    // Evicts a live entry only if dropping the expired ones freed nothing.
    if (m_entries.size() >= MaxEntries && stalest != m_entries.end())
        m_entries.erase(stalest);
}

size_t Frlk_SacnSourceTracker::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void Frlk_SacnSourceTracker::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}
