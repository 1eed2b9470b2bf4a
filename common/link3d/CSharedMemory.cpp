/*
 * Mirrors one shared record between a private copy and a CSharedSegment, using the record's time
 * stamp to tell which side is newer. open() either creates the content from the private copy or
 * attaches and reads it; read() and write() open on demand, so a failed open is tried again at the
 * next access. Each takes the recursive mutex first and the segment's cross-process lock second.
 * hold() keeps that second lock across several calls, and heldDepth tells read() and write() to
 * leave it alone meanwhile.
 */
#include "CSharedMemory.h"

#include "CCom3D2.h"
#include "Com3D2Config.h"

#include "CSharedSegment.h"

#include <cstring>
#include <type_traits>

namespace {

QString sharedMemoryKeyed(const char *text, const QString &key)
{
    return QLatin1String(text) + key + QLatin1Char(')');
}

} // namespace

namespace com3d2 {

// Without an owner the free segmentKey() makes the key; it is written with its namespace because
// the member of the same name hides it.
template <class T>
CSharedMemory<T>::CSharedMemory(CCom3D2 *owner, const QString &name, ResetAction action)
    : link(owner)
    , segmentKey(owner ? owner->segmentKey(name) : com3d2::segmentKey(name))
    , reset(action)
{
}

template <class T>
CSharedMemory<T>::~CSharedMemory()
{
    close();
}

template <class T>
bool CSharedMemory<T>::isOpen() const
{
    QMutexLocker lock(&mutex);
    return segment != nullptr;
}

// Expects the mutex to be held. The depth goes back to 0 along with the segment, so a letGo() that
// arrives later does nothing.
template <class T>
void CSharedMemory<T>::release()
{
    if (heldDepth > 0 && segment)
        segment->unlock();
    heldDepth = 0;
    segment.reset();
    privateCopy.reset();
    scratch.reset();
}

template <class T>
void CSharedMemory<T>::refuse(const QString &line)
{
    logWarning(line);
    if (link)
        link->noteRefusal(line);
}

template <class T>
bool CSharedMemory<T>::open(bool *changed)
{
    QMutexLocker lock(&mutex);
    if (changed)
        *changed = false;
    if (segment)
        return true;
    // A link without a token (its runtime folder refused) opens nothing;
    // it said why when it was created.
    if (segmentKey.isEmpty())
        return false;

    // The visualizer follows only a controller of this link's version.
    constexpr bool dataSegment = !std::is_same<T, SSettings>::value;
    // The settings segment is exempt because it is where the visualizer sees whether a controller
    // is there at all.
    if (dataSegment && link && link->hostKind() == 0 && !link->mayAttachData())
        return false;

    privateCopy.reset(new T());
    segment.reset(new CSharedSegment(segmentKey));

    bool fresh = false;
    if (!segment->open(segmentSize(), &fresh)) {
        // Status and text must be taken before release(), which destroys the segment. A plain
        // failure is just logged, while the other states are also noted at the link as refusals.
        const CSharedSegment::Status status = segment->status();
        if (status == CSharedSegment::Status::Failed)
            logWarning(sharedMemoryKeyed("Com3D2 : Failed to create the shared memory. (", segmentKey));
        else
            refuse(segment->statusText());
        release();
        return false;
    }

    // A refusal of this segment is over.
    if (link)
        link->clearRefusal(segmentKey);
    if (!fresh) {
        // read() calls open() again, which returns at once because segment is already set, and the
        // recursive mutex lets the same thread in.
        if (read(changed))
            logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been attached successfully. (", segmentKey));
        else
            logWarning(sharedMemoryKeyed("Com3D2 : The shared memory has been attached but its content couldn't be readen. (",
                                         segmentKey));
        // read() may have given up the segment; the next access tries again.
        return segment != nullptr;
    }

    if (!segment->lock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to lock the created shared memory. (", segmentKey));
        release();
        return false;
    }
    if (reset)
        reset(*privateCopy);
    // Stamped after the reset, which has the whole record to change and could otherwise overwrite
    // the stamp.
    privateCopy->timeStamp = counterNow();
    // The result is checked after the unlock, so that a failed copy does not leave the other
    // process waiting for the lock.
    const bool copied = segment->writeAt(0, privateCopy.get(), qint64(sizeof(T)));
    if (!segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the created shared memory. (", segmentKey));
        release();
        return false;
    }
    if (!copied) {
        logWarning(sharedMemoryKeyed("Com3D2 : Invalid shared memory pointer. (", segmentKey));
        release();
        return false;
    }
    if (changed)
        *changed = true;
    logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been created successfully. (", segmentKey));
    return true;
}

template <class T>
T *CSharedMemory<T>::read(bool *changed)
{
    QMutexLocker lock(&mutex);
    if (changed)
        *changed = false;
    // If this call opens the segment, changed may already be true here. The stamps then normally
    // match below, nothing is copied a second time and the flag keeps its value.
    if (!open(changed))
        return nullptr;
    // The segment's lock does not count its holders: locking and unlocking here inside a hold()
    // would end the caller's lock too early.
    const bool lockHere = heldDepth == 0;
    if (lockHere && !segment->lock()) {
        logWarning(QStringLiteral("Com3D2 : Failed to lock the shared memory."));
        return nullptr;
    }
    quint64 stamp = 0;
    bool readable = segment->readAt(qint64(offsetof(T, timeStamp)), &stamp, qint64(sizeof(stamp)));
    // Only a strictly newer stamp is copied in. After our own write with stamp 500 both sides hold
    // 500 and nothing happens; when the other process writes 620, 500 < 620 brings the whole
    // record over.
    if (readable && privateCopy->timeStamp < stamp) {
        // Into a scratch record (kept, so that no read allocates): a
        // segment cut short under us leaves the private copy as it was.
        if (!scratch)
            scratch.reset(new T());
        readable = segment->readAt(0, scratch.get(), qint64(sizeof(T)));
        if (readable) {
            std::memcpy(privateCopy.get(), scratch.get(), sizeof(T));
            if (changed)
                *changed = true;
        }
    }
    if (!readable) {
        if (lockHere)
            segment->unlock();
        refuse(sharedMemoryKeyed("Com3D2 : The shared memory is shorter than its record. (", segmentKey));
        return nullptr;
    }
    if (lockHere && !segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the shared memory. (", segmentKey));
        return nullptr;
    }
    return privateCopy.get();
}

template <class T>
bool CSharedMemory<T>::hold()
{
    QMutexLocker lock(&mutex);
    // Nested calls just count: after two hold() calls the first letGo() lowers the depth to 1 and
    // keeps the lock, and the second reaches 0 and unlocks.
    if (heldDepth > 0) {
        ++heldDepth;
        return true;
    }
    if (!open())
        return false;
    if (!segment->lock()) {
        logWarning(QStringLiteral("Com3D2 : Failed to lock the shared memory."));
        return false;
    }
    heldDepth = 1;
    return true;
}

template <class T>
void CSharedMemory<T>::letGo()
{
    QMutexLocker lock(&mutex);
    // Also reached when release() dropped the lock in the meantime, for example after a failed
    // open.
    if (heldDepth == 0)
        return;
    if (--heldDepth == 0 && segment && !segment->unlock())
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the shared memory. (", segmentKey));
}

template <class T>
bool CSharedMemory<T>::write()
{
    QMutexLocker lock(&mutex);
    if (!open())
        return false;
    const bool lockHere = heldDepth == 0;
    if (lockHere && !segment->lock()) {
        logWarning(QStringLiteral("Com3D2 : Failed to lock the shared memory."));
        return false;
    }
    // The private copy carries the same stamp as the segment afterwards, which is what keeps the
    // next read() from taking our own write for a change. Without a hold(), the copy written may
    // be older than what the other process has written since.
    privateCopy->timeStamp = counterNow();
    const bool copied = segment->writeAt(0, privateCopy.get(), qint64(sizeof(T)));
    if (lockHere && !segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the shared memory. (", segmentKey));
        return false;
    }
    if (!copied) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to write the shared memory. (", segmentKey));
        return false;
    }
    return true;
}

template <class T>
void CSharedMemory<T>::close()
{
    QMutexLocker lock(&mutex);
    if (!segment && !privateCopy)
        return;
    // Remembered because release() clears the segment, and a channel that was not open gets no
    // message.
    const bool wasOpen = segment != nullptr;
    release();
    if (!wasOpen)
        return;
    // The peer's absence decides just the wording; whether the name is removed is settled in
    // CSharedSegment::close().
    if (!link || link->isPeerAbsent())
        logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been destroyed successfully. (", segmentKey));
    else
        logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been detached successfully. (", segmentKey));
}

template class CSharedMemory<SSettings>;
template class CSharedMemory<SDmxData>;
template class CSharedMemory<SFixtures>;
template class CSharedMemory<SFixturesPos>;

} // namespace com3d2
