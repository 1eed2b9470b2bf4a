/*
 * Wraps one non-blocking IPv4 UDP socket: open binds it, then single or batched sends, receives
 * and multicast joins work on the same descriptor. Addresses and ports are converted between host
 * and network order here, at the system calls. System call failures are reported by return value,
 * with the cause kept in m_errno, which a later success does not reset.
 */
#include "Frlk_UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// Scratch arrays of sendMany, kept per thread so sending allocates nothing
// once they have grown to the largest batch.
struct UdpSocketSendScratch
{
    // Each header points into the other two arrays, so all three are sized together and filled
    // again on every call.
    std::vector<mmsghdr> headers;
    std::vector<iovec> vectors;
    std::vector<sockaddr_in> addresses;
};

thread_local UdpSocketSendScratch t_udpSocketSendScratch;

} // namespace

Frlk_UdpSocket::~Frlk_UdpSocket()
{
    close();
}

bool Frlk_UdpSocket::open(uint32_t bindAddress, uint16_t port)
{
    // Reopening drops the old socket, and its multicast memberships with it.
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_errno = errno;
        return false;
    }
    const int on = 1;
    // Several programs of the family may listen on the protocol ports.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));

    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(bindAddress);
    addr.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        m_errno = errno;
        ::close(fd);
        return false;
    }
    // For port 0 the system has picked the port, so the bound address is read back to learn it.
    socklen_t len = sizeof(addr);
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        m_errno = errno;
        ::close(fd);
        return false;
    }
    // Stored only after every step succeeded, so a failed open leaves the object closed.
    m_fd = fd;
    m_port = ntohs(addr.sin_port);
    return true;
}

void Frlk_UdpSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting the descriptor makes a second close, such as the destructor's, harmless.
    m_fd = -1;
    m_port = 0;
}

bool Frlk_UdpSocket::sendTo(uint32_t address, uint16_t port, const uint8_t *data, size_t size)
{
    if (m_fd < 0) {
        m_errno = EBADF;
        return false;
    }
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(address);
    addr.sin_port = htons(port);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ssize_t sent = ::sendto(m_fd, data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr *>(&addr),
                                      sizeof(addr));
        if (sent == static_cast<ssize_t>(size))
            return true;
        // A count that differs from size without an error is recorded as EMSGSIZE and not retried.
        m_errno = sent < 0 ? errno : EMSGSIZE;
        // An ICMP error left by an earlier datagram is reported on this call;
        // the datagram itself was not sent, so try once more.
        if (sent < 0 && (errno == ECONNREFUSED || errno == EINTR))
            continue;
        return false;
    }
    return false;
}

size_t Frlk_UdpSocket::sendMany(const Datagram *datagrams, size_t count)
{
    if (m_fd < 0) {
        m_errno = EBADF;
        return 0;
    }
    UdpSocketSendScratch &s = t_udpSocketSendScratch;
    // Grows only; a smaller batch uses the front of the arrays and ignores the rest.
    if (s.headers.size() < count) {
        s.headers.resize(count);
        s.vectors.resize(count);
        s.addresses.resize(count);
    }
    for (size_t i = 0; i < count; ++i) {
        sockaddr_in &addr = s.addresses[i];
        std::memset(&addr, 0, sizeof(addr));
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(datagrams[i].address);
        addr.sin_port = htons(datagrams[i].port);
        s.vectors[i].iov_base = const_cast<uint8_t *>(datagrams[i].data);
        s.vectors[i].iov_len = datagrams[i].size;
        mmsghdr &h = s.headers[i];
        std::memset(&h, 0, sizeof(h));
        // These pointers are set after the resize above, which may have moved the arrays.
        h.msg_hdr.msg_name = &addr;
        h.msg_hdr.msg_namelen = sizeof(addr);
        h.msg_hdr.msg_iov = &s.vectors[i];
        h.msg_hdr.msg_iovlen = 1;
    }
    size_t sent = 0;
    // Counts over the whole batch, not per chunk: two retries in all.
    int retries = 0;
    while (sent < count) {
        // A batch of 2500 goes out as 1024, 1024 and 452, provided the system takes each chunk
        // whole. When it takes fewer, the next turn continues at the first unsent header.
        const unsigned chunk = unsigned(std::min<size_t>(count - sent, 1024)); // UIO_MAXIOV
        const int n = ::sendmmsg(m_fd, &s.headers[sent], chunk, MSG_NOSIGNAL);
        if (n > 0) {
            for (int i = 0; i < n; ++i) {
                // A datagram that went out with another length ends the batch, and the answer
                // counts only those before it.
                if (s.headers[sent + size_t(i)].msg_len != datagrams[sent + size_t(i)].size) {
                    m_errno = EMSGSIZE;
                    return sent + size_t(i);
                }
            }
            sent += size_t(n);
            continue;
        }
        // A return of 0 sets no errno, so EIO stands in; without leaving here the loop would never
        // end.
        m_errno = n < 0 ? errno : EIO;
        // As in sendTo: an ICMP error left by an earlier datagram is reported
        // here without sending; try once more.
        if (n < 0 && (errno == ECONNREFUSED || errno == EINTR) && retries++ < 2)
            continue;
        return sent;
    }
    return sent;
}

long Frlk_UdpSocket::receive(uint8_t *buffer, size_t capacity, uint32_t &fromAddress, uint16_t &fromPort)
{
    if (m_fd < 0)
        return -1;
    sockaddr_in addr;
    socklen_t len = sizeof(addr);
    // MSG_TRUNC makes the call report the datagram's real length, so the
    // caller can tell a datagram that did not fit.
    const ssize_t n = ::recvfrom(m_fd, buffer, capacity, MSG_TRUNC, reinterpret_cast<sockaddr *>(&addr), &len);
    // On an open socket, lastSystemError tells an empty queue (EAGAIN) from a real failure. The
    // sender arguments are left untouched. A result of 0 is a valid empty datagram.
    if (n < 0) {
        m_errno = errno;
        return -1;
    }
    fromAddress = ntohl(addr.sin_addr.s_addr);
    fromPort = ntohs(addr.sin_port);
    return static_cast<long>(n);
}

bool Frlk_UdpSocket::joinMulticast(uint32_t group)
{
    if (m_fd < 0)
        return false;
    ip_mreq request;
    std::memset(&request, 0, sizeof(request));
    request.imr_multiaddr.s_addr = htonl(group);
    // INADDR_ANY leaves the choice of the network interface to the system.
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) != 0) {
        m_errno = errno;
        return false;
    }
    return true;
}
