/*
 * Opens a POSIX shared memory object by name, accepts it only if it is a regular object of this
 * user closed to others, and copies bytes in and out with positioned reads and writes. Two
 * one-byte locks coordinate the processes. Each open segment holds the open byte shared, so
 * whoever gets it exclusively knows that it is alone: open() then sizes the object and calls it
 * fresh, and close() removes the name. The copy byte is taken through lock() and unlock() by the
 * caller; readAt() and writeAt() do not take it themselves.
 */
#include "CSharedSegment.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Byte 0: the copy lock; byte 1: held shared by every open.
constexpr off_t kCopyLockByte = 0;
constexpr off_t kOpenLockByte = 1;

// With wait false, a conflicting lock of another open description gives false at once. A second
// call on the same descriptor and byte converts the lock it already has, which is how openOnce()
// and close() move between shared and exclusive.
bool sharedSegmentLock(int fd, short type, off_t byte, bool wait)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    range.l_pid = 0;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Whether the name still names the object open as fd (a last user may
// have removed it between our open and our lock).
bool sharedSegmentNamesObject(const QByteArray &name, int fd)
{
    const int other = shm_open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (other < 0)
        return false;
    struct stat a = {};
    struct stat b = {};
    // Device and inode together identify the object; a name removed and created again leads to
    // another inode.
    const bool same = fstat(fd, &a) == 0 && fstat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    ::close(other);
    return same;
}

} // namespace

namespace com3d2 {

CSharedSegment::CSharedSegment(const QString &key)
    : segmentKey(key)
    , name(QByteArray("/") + key.toLocal8Bit())
{
}

CSharedSegment::~CSharedSegment()
{
    close();
}

// Ownership is judged before the mode, so another user's object is Foreign even when it is also
// open to others. For our own, 0600 leaves 0 and is accepted, while 0644 leaves 044 and is
// Exposed.
CSharedSegment::Status CSharedSegment::acceptance(bool regular, quint32 owner, quint32 mode, quint32 self)
{
    if (!regular || owner != self)
        return Status::Foreign;
    if ((mode & 077u) != 0)
        return Status::Exposed;
    return Status::Open;
}

void CSharedSegment::fail(Status status)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    state = status;
}

bool CSharedSegment::openOnce(qint64 size, bool *fresh, bool *retry)
{
    *retry = false;
    // Creates or attaches in one call, without telling which happened; the lock on the open byte
    // decides that below.
    fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // An object of another user that is closed to us.
        fail(errno == EACCES ? Status::Foreign : Status::Failed);
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0) {
        fail(Status::Failed);
        return false;
    }
    const Status accepted = acceptance(S_ISREG(info.st_mode), quint32(info.st_uid), quint32(info.st_mode),
                                       quint32(geteuid()));
    if (accepted != Status::Open) {
        fail(accepted);
        return false;
    }
    if (sharedSegmentLock(fd, F_WRLCK, kOpenLockByte, false)) {
        // Nobody else has it open: new, or left by a process that ended.
        if (!sharedSegmentNamesObject(name, fd)) {
            fail(Status::Closed);
            *retry = true;
            return false;
        }
        // Sized while the lock is still exclusive, so that an opener waiting for the shared lock
        // finds the full length. An object left behind keeps its old bytes up to that size, which
        // is why the caller is told fresh and writes the record anew.
        if (ftruncate(fd, off_t(size)) != 0 || !sharedSegmentLock(fd, F_RDLCK, kOpenLockByte, false)) {
            fail(Status::Failed);
            return false;
        }
        if (fresh)
            *fresh = true;
    } else {
        // Waits while another process holds the byte exclusively, either sizing the object or
        // removing its name. In the second case the object we have open is orphaned, and the name
        // check that follows asks for a retry.
        if (!sharedSegmentLock(fd, F_RDLCK, kOpenLockByte, true)) {
            fail(Status::Failed);
            return false;
        }
        if (!sharedSegmentNamesObject(name, fd)) {
            fail(Status::Closed);
            *retry = true;
            return false;
        }
        // Asked again because the first fstat() may have run before the creator set the size.
        if (fstat(fd, &info) != 0 || qint64(info.st_size) < size) {
            fail(Status::TooSmall);
            return false;
        }
    }
    state = Status::Open;
    return true;
}

bool CSharedSegment::open(qint64 size, bool *fresh)
{
    if (fresh)
        *fresh = false;
    if (fd >= 0)
        return true;
    // A retry follows only a last user removing the name under us.
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool retry = false;
        if (openOnce(size, fresh, &retry))
            return true;
        if (!retry)
            return false;
    }
    // Eight lost races in a row count as a failure, so that open() cannot loop forever.
    state = Status::Failed;
    return false;
}

void CSharedSegment::close()
{
    if (fd < 0)
        return;
    // The last user removes the name (only while it still names this one).
    if (sharedSegmentLock(fd, F_WRLCK, kOpenLockByte, false) && sharedSegmentNamesObject(name, fd))
        shm_unlink(name.constData());
    ::close(fd);
    fd = -1;
    state = Status::Closed;
}

QString CSharedSegment::statusText() const
{
    const QString keyed = QStringLiteral(" (") + segmentKey + QLatin1Char(')');
    switch (state) {
    case Status::Closed:
        return QStringLiteral("Com3D2 : The shared memory is closed.") + keyed;
    case Status::Open:
        return QStringLiteral("Com3D2 : The shared memory is open.") + keyed;
    case Status::Foreign:
        return QStringLiteral("Com3D2 : The shared memory belongs to another user and is not used.") + keyed;
    case Status::Exposed:
        return QStringLiteral("Com3D2 : The shared memory is open to other users and is not used.") + keyed;
    case Status::TooSmall:
        return QStringLiteral("Com3D2 : The shared memory is smaller than its record.") + keyed;
    case Status::Failed:
        break;
    }
    return QStringLiteral("Com3D2 : The shared memory could not be opened.") + keyed;
}

bool CSharedSegment::lock()
{
    // Waits without a time limit until the other holder unlocks or its descriptor is closed.
    return fd >= 0 && sharedSegmentLock(fd, F_WRLCK, kCopyLockByte, true);
}

bool CSharedSegment::unlock()
{
    return fd >= 0 && sharedSegmentLock(fd, F_UNLCK, kCopyLockByte, false);
}

bool CSharedSegment::readAt(qint64 offset, void *into, qint64 n) const
{
    if (fd < 0 || offset < 0 || n < 0)
        return false;
    auto *at = static_cast<char *>(into);
    while (n > 0) {
        // A read may return less than asked, so the loop goes on from there: 60 of 100 bytes leave
        // 40 to read at offset + 60. On failure the target may be partly filled.
        const ssize_t got = pread(fd, at, size_t(n), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // An error, or the end of a shrunken object.
        if (got <= 0)
            return false;
        at += got;
        offset += got;
        n -= got;
    }
    return true;
}

bool CSharedSegment::writeAt(qint64 offset, const void *from, qint64 n)
{
    if (fd < 0 || offset < 0 || n < 0)
        return false;
    auto *at = static_cast<const char *>(from);
    while (n > 0) {
        const ssize_t put = pwrite(fd, at, size_t(n), off_t(offset));
        if (put < 0 && errno == EINTR)
            continue;
        // Zero is treated as an error too, as the loop would otherwise repeat without progress.
        if (put <= 0)
            return false;
        at += put;
        offset += put;
        n -= put;
    }
    return true;
}

// Gives -1 for a closed segment or a failed query, which keeps it apart from an object of length
// 0.
qint64 CSharedSegment::size() const
{
    struct stat info = {};
    if (fd < 0 || fstat(fd, &info) != 0)
        return -1;
    return qint64(info.st_size);
}

} // namespace com3d2
