#pragma once

// What the benchmarks that listen to the controller's Art-Net share: a
// receiver on 127.0.0.1 that gives each datagram with the kernel's time of
// arrival.

#include <QByteArray>

#include <cstring>
#include <ctime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A UDP socket on 127.0.0.1 that gives each datagram with the kernel's time
// of arrival.
class BenchArtNetReceiver
{
public:
    BenchArtNetReceiver()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (m_fd < 0)
            return;
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        // A tick of 100 universes is some 53 kB: room for many ticks while
        // this process waits for a core.
        const int buffer = 16 * 1024 * 1024;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_port = ntohs(address.sin_port);
    }
    ~BenchArtNetReceiver()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    bool isValid() const { return m_fd >= 0; }

    // One datagram within waitMs: its bytes and arrival time (nanoseconds,
    // CLOCK_REALTIME); false on none.
    bool receive(int waitMs, QByteArray &data, qint64 &arrivalNs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return false;
        data.resize(2048);
        iovec io{data.data(), size_t(data.size())};
        char control[256];
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(m_fd, &message, 0);
        if (got < 0)
            return false;
        data.resize(int(got));
        arrivalNs = 0;
        for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec t{};
                std::memcpy(&t, CMSG_DATA(c), sizeof t);
                arrivalNs = qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
            }
        }
        if (arrivalNs == 0) {
            timespec t{};
            clock_gettime(CLOCK_REALTIME, &t);
            arrivalNs = qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
        }
        return true;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
