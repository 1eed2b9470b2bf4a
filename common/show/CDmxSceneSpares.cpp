/*
 * Sorts the fixtures by address, makes one data object for each and moves the objects' values into
 * one shared arena. m_index maps a fixture to its place in m_objects, and a null object there
 * means it was handed over. take and giveBack keep m_left equal to the objects still held and
 * m_next at the likeliest next place. Nothing here locks, so callers must not overlap their calls.
 */
#include "CDmxSceneSpares.h"

#include "CDmxFixtureData.h"
#include "CDmxValueArena.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"

#include <algorithm>
#include <limits>

CDmxSceneSpares::CDmxSceneSpares(const QList<CFixture *> &fixtures, quint64 stamp)
    : m_stamp(stamp)
{
    // In the output plan's order (universe, address, fixture index; the
    // unpatched last), so that the plan takes them one after the other and
    // a tick streams their values as it streams the records.
    struct Key
    {
        int universe;
        int address;
        quint32 index;
        CFixture *fixture;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(fixtures.size()));
    m_index.reserve(fixtures.size());
    for (CFixture *fixture : fixtures) {
        if (!fixture || !fixture->getFXLFixture() || m_index.contains(fixture))
            continue;
        // The -1 only marks the fixture as seen, so that a repeat is skipped; its real place is
        // known after the sort.
        m_index.insert(fixture, -1);
        const CFixtureAddr *addr = fixture->getAddress();
        const bool patched = addr && addr->getAddress() != 0;
        keys.push_back({patched ? int(addr->getUniverse()) : std::numeric_limits<int>::max(),
                        patched ? int(addr->getAddress()) : 0, fixture->getIndex(), fixture});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.universe != b.universe)
            return a.universe < b.universe;
        if (a.address != b.address)
            return a.address < b.address;
        return a.index < b.index;
    });
    m_objects.reserve(keys.size());
    size_t bytes = 0;
    for (const Key &key : keys) {
        auto *object = new CDmxFixtureData(key.fixture);
        // Summed before the arena is made, because an arena cannot grow.
        bytes += object->valueArenaBytes();
        m_index[key.fixture] = int(m_objects.size());
        m_objects.push_back({key.fixture, object, object->isLedPixel()});
    }
    m_left = int(m_objects.size());
    if (bytes == 0)
        return;
    // The block's pages are touched here, not under the lock.
    CDmxValueArena *arena = CDmxValueArena::create(bytes);
    // Without an arena the objects stay usable, their values left where they were made.
    if (!arena)
        return;
    for (const Made &entry : m_objects)
        entry.object->layOutValuesIn(*arena);
    // Drops the creator's reference; the arrays placed in the block keep it alive.
    arena->deref();
}

CDmxSceneSpares::~CDmxSceneSpares()
{
    // Never entered into a map nor planned: their deletion stales nothing.
    for (const Made &entry : m_objects)
        delete entry.object;
}

CDmxFixtureData *CDmxSceneSpares::take(const CFixture *fixture, bool ledPixel)
{
    if (!fixture || m_left == 0)
        return nullptr;
    size_t at = m_next;
    if (at >= m_objects.size() || m_objects[at].fixture != fixture) {
        const int found = m_index.value(fixture, -1);
        if (found < 0)
            return nullptr;
        at = size_t(found);
    }
    Made &entry = m_objects[at];
    if (!entry.object)
        return nullptr;
    CDmxFixtureData *object = entry.object;
    entry.object = nullptr;
    m_next = at + 1;
    --m_left;
    // The entry is already used up here, so a mismatch costs the object and a second try returns
    // null.
    if (entry.ledPixel != ledPixel) {
        delete object;
        return nullptr;
    }
    return object;
}

bool CDmxSceneSpares::giveBack(CDmxFixtureData *object)
{
    const int found = object ? m_index.value(object->getFixture(), -1) : -1;
    if (found < 0)
        return false;
    Made &entry = m_objects[size_t(found)];
    if (entry.object)
        return false;
    entry.object = object;
    // Moves the guess back to the lowest returned place: with m_next 5 and found 2 it becomes 2.
    m_next = std::min(m_next, size_t(found));
    ++m_left;
    return true;
}
