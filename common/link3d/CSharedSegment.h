#pragma once

#include <QString>
#include <QtGlobal>

namespace com3d2 {

// One named shared-memory object of this machine, private to the user who
// runs the program: a POSIX shared-memory object ("/" + key) created with
// mode 0600 and used only when it is a regular object owned by this
// process's effective user and closed to everybody else. Its bytes are
// copied in and out with positioned reads and writes, never mapped, so a
// peer that shrinks the object makes a copy fail instead of faulting.
//
// Two byte-range locks of the open file description (per open, so two
// objects of one process exclude each other as two processes do) work the
// object: byte 0 is the copy lock (lock()/unlock()); byte 1 is held shared
// by every open of the object. The open that finds byte 1 free is the only
// user: the object is fresh (new or left by a process that ended), and the
// opener gives it its size and its content. The last to close removes the
// name, so a segment lives while any process has it open.
class CSharedSegment
{
public:
    enum class Status {
        Closed,
        Open,
        // The object belongs to another user or is not a regular object.
        Foreign,
        // The object's mode lets other users read or write it.
        Exposed,
        // Smaller than asked: a peer built with another layout.
        TooSmall,
        // The operating system refused (no such object, no space...).
        Failed,
    };

    explicit CSharedSegment(const QString &key);
    ~CSharedSegment();
    CSharedSegment(const CSharedSegment &) = delete;
    CSharedSegment &operator=(const CSharedSegment &) = delete;

    // Opens the object, creating it when there is none; a fresh object gets
    // the size given (fresh is then set: the caller fills it). An object
    // others hold must be at least that size.
    bool open(qint64 size, bool *fresh = nullptr);
    void close();
    bool isOpen() const { return fd >= 0; }
    Status status() const { return state; }
    // A sentence for the log naming the key.
    QString statusText() const;
    QString key() const { return segmentKey; }

    // The copy lock; lock() waits for another holder.
    bool lock();
    bool unlock();

    // Copies n bytes at offset; false when the object is shorter or the
    // operating system refused.
    bool readAt(qint64 offset, void *into, qint64 n) const;
    bool writeAt(qint64 offset, const void *from, qint64 n);
    // The object's current size, -1 when closed.
    qint64 size() const;

    // Whether an object of that owner and mode may be used by this user.
    static Status acceptance(bool regular, quint32 owner, quint32 mode, quint32 self);

private:
    bool openOnce(qint64 size, bool *fresh, bool *retry);
    void fail(Status status);

    QString segmentKey;
    QByteArray name;
    int fd = -1;
    Status state = Status::Closed;
};

} // namespace com3d2
