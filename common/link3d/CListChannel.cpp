/*
 * Builds a record list in the private copy of a CSharedMemory and publishes it as a whole. Adds go
 * through appendRecord(), which raises the count in the copy, and commit() stamps and writes that
 * copy. The restart flag links the two: a successful write sets it, and the next add then empties
 * the list before appending.
 */
#include "CListChannel.h"

#include "CCom3D2.h"
#include "Com3D2_SharedSettings.h"

#include <cstring>

namespace {

// Leaves the time stamp alone; CSharedMemory::open() sets it after the reset.
template <class T>
void listChannelReset(T &copy)
{
    copy.count = 0;
    std::memset(copy.records, 0, sizeof(copy.records));
}

} // namespace

namespace com3d2 {

template <class T>
CListChannel<T>::CListChannel(CCom3D2 *owner, const QString &name, bool withChannel)
    : link(owner)
{
    if (withChannel)
        shm = std::make_unique<CSharedMemory<T>>(owner, name, &listChannelReset<T>);
}

template <class T>
CListChannel<T>::~CListChannel() = default;

template <class T>
bool CListChannel<T>::commit()
{
    if (!shm)
        return false;
    {
        QMutexLocker lock(&shm->guard());
        T *copy = shm->read();
        if (!copy)
            return false;
        // Still set when nothing was added since the last successful write, so the old records are
        // not published again.
        if (restart)
            copy->count = 0;
        restart = shm->write();
    }
    runChangeCheck();
    return restart;
}

template <class T>
const typename CListChannel<T>::Record *CListChannel<T>::records() const
{
    if (!shm)
        return nullptr;
    T *copy = shm->copy();
    return copy ? copy->records : nullptr;
}

template <class T>
int CListChannel<T>::count() const
{
    if (!shm)
        return 0;
    QMutexLocker lock(&shm->guard());
    T *copy = shm->copy();
    if (!copy)
        return 0;
    // The count comes from shared memory and may exceed the array, so it is cut to the capacity
    // before a caller loops over records().
    return copy->count > quint32(kMaxFixtureRecords) ? kMaxFixtureRecords : int(copy->count);
}

template <class T>
bool CListChannel<T>::isValid()
{
    return shm && shm->read() != nullptr;
}

template <class T>
typename CListChannel<T>::Record *CListChannel<T>::appendRecord()
{
    if (!shm || !link || link->hostKind() == 0)
        return nullptr;
    // The list may be built before any pass opened the segment.
    if (!shm->copy() && !shm->open())
        return nullptr;
    T *copy = shm->copy();
    if (!copy)
        return nullptr;
    if (restart) {
        copy->count = 0;
        restart = false;
    }
    if (copy->count >= quint32(kMaxFixtureRecords))
        return nullptr;
    // The slot may still hold a record of the previous list, since a restart resets the count
    // alone.
    Record *record = &copy->records[copy->count];
    std::memset(record, 0, sizeof(Record));
    ++copy->count;
    return record;
}

template <class T>
typename CListChannel<T>::Record *CListChannel<T>::findKey(quint64 key)
{
    if (!shm)
        return nullptr;
    T *copy = shm->read();
    if (!copy)
        return nullptr;
    const quint32 n = qMin(copy->count, quint32(kMaxFixtureRecords));
    for (quint32 i = 0; i < n; ++i) {
        if (copy->records[i].key == key)
            return &copy->records[i];
    }
    return nullptr;
}

template <class T>
void CListChannel<T>::publishEdit()
{
    // Needs an existing channel, as after findKey() returned a record. A failed write leaves the
    // flag down, so later adds extend the edited list instead of replacing it.
    restart = false;
    restart = shm->write();
}

template <class T>
void CListChannel<T>::runChangeCheck()
{
    if (link) {
        if (Com3D2_SharedSettings *settings = link->settings())
            settings->checkChanges();
    }
}

// The member bodies are in this source file, so each record type used elsewhere must be
// instantiated here.
template class CListChannel<SFixtures>;
template class CListChannel<SFixturesPos>;

} // namespace com3d2
