/*
 * Makes a fresh temporary folder, moves into a new mount namespace and mounts a tmpfs of the given
 * size on the folder. start() records its progress in m_path and m_mounted, so the destructor
 * undoes what was reached even when start() failed halfway. g_ownDisk points to the disk started
 * last and does not own it.
 */
#include "OwnDisk.h"

#include "OwnNamespace.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

OwnDisk *g_ownDisk = nullptr;

} // namespace

OwnDisk::~OwnDisk()
{
    // A lazy unmount works even while files on the disk are still open; the folder must stop being
    // a mount point before rmdir() can remove it.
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
        m_error = ownnamespace::errnoText("mkdtemp");
        return false;
    }
    // mkdtemp() has replaced the X's in place, so folder now holds the real name.
    m_path = QString::fromLocal8Bit(folder);
    if (::unshare(CLONE_NEWNS) != 0) {
        const QString refused = ownnamespace::errnoText("unshare(CLONE_NEWNS)");
        if (!ownnamespace::enterAsUser(CLONE_NEWNS)) {
            m_error = refused + QStringLiteral("; ") + ownnamespace::errnoText("as a user namespace");
            return false;
        }
    }
    // What is mounted from now on stays in this namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_error = ownnamespace::errnoText("making the mounts private");
        return false;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        m_error = ownnamespace::errnoText("mounting the disk");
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
