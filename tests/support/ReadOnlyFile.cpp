/*
 * Takes a file's write permissions away and tests the effect by opening it for writing. If that
 * open still succeeds, the inode's immutable flag is set through ioctl. m_immutable remembers
 * whether that worked, so the destructor clears the flag only when this object set it.
 */
#include "ReadOnlyFile.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Sets or clears the file's immutable attribute; false when the file system
// or the process's rights do not allow it.
bool readOnlyFileSetImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; the file's other attribute flags are written back as
        // read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString &path) : m_path(path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!isReadOnly())
        m_immutable = readOnlyFileSetImmutable(path, true);
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The flag goes first, since the permissions of an immutable file cannot be changed.
    if (m_immutable)
        readOnlyFileSetImmutable(m_path, false);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
}

bool ReadOnlyFile::isReadOnly() const
{
    QFile file(m_path);
    // Append keeps the probe from truncating the file, which WriteOnly alone would do.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    file.close();
    return false;
}

} // namespace testsupport
