/*
 * Puts the process into a new user namespace, along with the namespaces named in flags, and maps
 * its user and group to root there by writing to /proc/self.
 */
#include "OwnNamespace.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace testsupport {
namespace ownnamespace {

namespace {

bool ownNamespaceWrite(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

} // namespace

QString errnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool enterAsUser(int flags)
{
    // Both ids are read before unshare(), since they have no mapping in the new namespace until
    // the files below are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | flags) != 0)
        return false;
    // Without privileges in the parent namespace, the kernel accepts gid_map only after setgroups
    // is denied, so this write comes first.
    ownNamespaceWrite("/proc/self/setgroups", "deny");
    return ownNamespaceWrite("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
           && ownNamespaceWrite("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
}

} // namespace ownnamespace
} // namespace testsupport
