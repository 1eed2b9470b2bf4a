/*
 * Moves the process into a new network namespace and sets its loopback interface up, which starts
 * out down. enter() tries a plain unshare() first and falls back to a user namespace when that is
 * refused. The outcome is kept in two file-wide variables that entered() and error() read.
 */
#include "OwnNetwork.h"

#include "OwnNamespace.h"

#include <QByteArray>

#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool g_ownNetworkEntered = false;
QString g_ownNetworkError;

bool ownNetworkLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The current flags are read first so that adding IFF_UP keeps the others as they are.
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
    // A repeated call after success changes nothing; another unshare() would swap the network for
    // a new, empty one.
    if (g_ownNetworkEntered)
        return true;
    if (::unshare(CLONE_NEWNET) != 0) {
        // The reason is taken now because the calls in enterAsUser() may overwrite errno.
        const QString refused = ownnamespace::errnoText("unshare(CLONE_NEWNET)");
        if (!ownnamespace::enterAsUser(CLONE_NEWNET)) {
            g_ownNetworkError = refused + QStringLiteral("; ") + ownnamespace::errnoText("as a user namespace");
            return false;
        }
    }
    if (!ownNetworkLoopbackUp()) {
        g_ownNetworkError = ownnamespace::errnoText("bringing up the loopback interface");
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
