#pragma once

#include <QRecursiveMutex>
#include <QString>

#include <memory>

#include "Com3D2Records.h"

class CCom3D2;

namespace com3d2 {

class CSharedSegment;

// One named shared-memory segment of the visualizer link and this process's
// private copy of its record. Whichever process opens the segment first
// creates it (zeroed, reset and stamped); the other attaches. Reads copy the
// segment in only when its stamp is newer than the private copy's; writes
// stamp the private copy and copy it out, so a process never sees its own
// writes as changes. The segment's cross-process lock is held only while a
// record is copied.
//
// The segment is this user's (CSharedSegment): one of another owner, open
// to other users or smaller than its record is refused, with a warning and
// a note to the link (CCom3D2::refusal). On the visualizer side a data
// segment is attached only while the settings block shows a controller of
// this link's version.
//
// The private copy is guarded by guard() (recursive): open, read and write
// take it; a caller that uses the copy across calls holds it too.
template <class T>
class CSharedMemory
{
public:
    // Applied to the private copy when this process creates the segment.
    using ResetAction = void (*)(T &copy);

    // The key is the link's segmentKey(name): the name, this user, this
    // login and the token of the link's run (without a link, the token
    // announced now).
    CSharedMemory(CCom3D2 *link, const QString &name, ResetAction reset);
    virtual ~CSharedMemory();
    CSharedMemory(const CSharedMemory &) = delete;
    CSharedMemory &operator=(const CSharedMemory &) = delete;

    // Opens the segment when it is not open yet; changed tells whether the
    // open found or made new content. A failed open leaves the channel
    // closed; the next read or write tries again.
    bool open(bool *changed = nullptr);
    // The private copy, refreshed from the segment when the segment is newer
    // (changed is then set); null on failure.
    T *read(bool *changed = nullptr);
    // Stamps the private copy and copies it into the segment.
    bool write();
    // Frees the private copy and detaches.
    void close();
    // Takes the segment's cross-process lock (opening the segment first)
    // until the matching letGo(), so that a read, a change of the private
    // copy and the write that follows are one step for the other process:
    // without it, a process writing its whole copy back would undo what
    // the other wrote since this one read. Nests; call both with guard()
    // held. False when the segment cannot be opened or locked.
    bool hold();
    void letGo();

    bool isOpen() const;
    // The private copy as the last read or write left it; null when closed.
    T *copy() const { return privateCopy.get(); }
    QString key() const { return segmentKey; }
    // The record's size rounded up to 16.
    static constexpr int segmentSize() { return int((sizeof(T) + 15) / 16 * 16); }
    QRecursiveMutex &guard() const { return mutex; }

private:
    void release();
    void refuse(const QString &line);

    CCom3D2 *link;
    QString segmentKey;
    ResetAction reset;
    std::unique_ptr<T> privateCopy;
    std::unique_ptr<T> scratch;
    std::unique_ptr<CSharedSegment> segment;
    mutable QRecursiveMutex mutex;
    int heldDepth = 0; // hold() calls not yet let go
};

extern template class CSharedMemory<SSettings>;
extern template class CSharedMemory<SDmxData>;
extern template class CSharedMemory<SFixtures>;
extern template class CSharedMemory<SFixturesPos>;

} // namespace com3d2
