#include "OwnNetwork.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool g_ownNetworkEntered = false;
QString g_ownNetworkError;

QString ownNetworkErrno(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool ownNetworkWrite(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// As a user without the right: a user namespace of its own, in which the
// process is root and may make the network namespace.
bool ownNetworkAsUser()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    ownNetworkWrite("/proc/self/setgroups", "deny");
    return ownNetworkWrite("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
           && ownNetworkWrite("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
}

bool ownNetworkLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        request.ifr_flags = short(request.ifr_flags | IFF_UP);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}

} // namespace

bool OwnNetwork::enter()
{
    if (g_ownNetworkEntered)
        return true;
    if (::unshare(CLONE_NEWNET) != 0) {
        const QString refused = ownNetworkErrno("unshare(CLONE_NEWNET)");
        if (!ownNetworkAsUser()) {
            g_ownNetworkError = refused + QStringLiteral("; ") + ownNetworkErrno("as a user namespace");
            return false;
        }
    }
    if (!ownNetworkLoopbackUp()) {
        g_ownNetworkError = ownNetworkErrno("bringing up the loopback interface");
        return false;
    }
    g_ownNetworkEntered = true;
    return true;
}

bool OwnNetwork::entered()
{
    return g_ownNetworkEntered;
}

QString OwnNetwork::error()
{
    return g_ownNetworkError;
}

} // namespace testsupport
