#pragma once

#include "Frlk_SacnPacket.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

// Last sequence number of every sACN source on the universes this program
// listens to, for dropping out-of-order packets (E1.31 6.7.2). Bounded: an
// entry silent for longer than the data-loss time-out is forgotten, and when
// the table is full the stalest entry makes room.
class Frlk_SacnSourceTracker
{
public:
    static constexpr size_t MaxEntries = 1024;
    // E1.31 network data loss time-out.
    static constexpr uint64_t ExpiryMs = 2500;

    // True when a packet of this source and universe is to be used.
    // A terminated stream forgets the source and is not used.
    bool accept(const Frlk_SacnPacket::Cid &cid, uint16_t universe, uint8_t sequence, bool terminated,
                uint64_t nowMs);
    size_t size() const;
    void clear();

private:
    struct Entry
    {
        uint8_t sequence;
        uint64_t lastSeenMs;
    };
    using Key = std::pair<Frlk_SacnPacket::Cid, uint16_t>;

    void makeRoomLocked(uint64_t nowMs);

    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
};
