#include "OwnDisk.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

OwnDisk *g_ownDisk = nullptr;

QString ownDiskErrno(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool ownDiskWrite(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// As a user without the right: a user namespace of its own, in which the
// process is root and may make the mount namespace.
bool ownDiskAsUser()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    ownDiskWrite("/proc/self/setgroups", "deny");
    return ownDiskWrite("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
           && ownDiskWrite("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
}

} // namespace

OwnDisk::~OwnDisk()
{
    if (m_mounted)
        ::umount2(m_path.toLocal8Bit().constData(), MNT_DETACH);
    if (!m_path.isEmpty())
        QDir().rmdir(m_path);
    if (g_ownDisk == this)
        g_ownDisk = nullptr;
}

bool OwnDisk::start(qint64 bytes)
{
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/own-disk-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        m_error = ownDiskErrno("mkdtemp");
        return false;
    }
    m_path = QString::fromLocal8Bit(folder);
    if (::unshare(CLONE_NEWNS) != 0) {
        const QString refused = ownDiskErrno("unshare(CLONE_NEWNS)");
        if (!ownDiskAsUser()) {
            m_error = refused + QStringLiteral("; ") + ownDiskErrno("as a user namespace");
            return false;
        }
    }
    // What is mounted from now on stays in this namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_error = ownDiskErrno("making the mounts private");
        return false;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        m_error = ownDiskErrno("mounting the disk");
        return false;
    }
    m_mounted = true;
    g_ownDisk = this;
    return true;
}

OwnDisk *OwnDisk::current()
{
    return g_ownDisk;
}

} // namespace testsupport
