#pragma once

#include <QString>

#include <memory>
#include <type_traits>
#include <utility>

#include "CSharedMemory.h"

class CCom3D2;

namespace com3d2 {

// What the fixture list and the position list share: a record list built in
// the private copy and published whole by commit(). The first add after a
// successful commit starts a new list (restart flag); a commit with nothing
// added since the previous one publishes an empty list.
template <class T>
class CListChannel
{
public:
    using Record = std::remove_reference_t<decltype(std::declval<T &>().records[0])>;

    // The channel exists only when withChannel is set (no versions conflict).
    CListChannel(CCom3D2 *link, const QString &name, bool withChannel);
    virtual ~CListChannel();
    CListChannel(const CListChannel &) = delete;
    CListChannel &operator=(const CListChannel &) = delete;

    // Publishes the list; the restart flag becomes the write's result, which
    // is returned. Runs one pass of the link's change check.
    bool commit();

    // The private copy's records and their count, bounded to the list's
    // capacity whatever the segment held; null and 0 without a private copy.
    // Hold guard() while using them when another thread may refresh the copy.
    const Record *records() const;
    int count() const;
    // True when the channel exists and a read succeeds.
    bool isValid();

    CSharedMemory<T> *channel() const { return shm.get(); }
    bool restartPending() const { return restart; }

protected:
    // The record to fill next, with the count already raised; null when
    // refused (no channel, visualizer side, no private copy, list full).
    Record *appendRecord();
    // The valid record with that key, or null.
    Record *findKey(quint64 key);
    // After an edit of a published record: write, then one change pass.
    void publishEdit();
    void runChangeCheck();

    CCom3D2 *link;
    std::unique_ptr<CSharedMemory<T>> shm;
    bool restart = true;
};

extern template class CListChannel<SFixtures>;
extern template class CListChannel<SFixturesPos>;

} // namespace com3d2
