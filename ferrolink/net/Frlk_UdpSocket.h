#pragma once

#include <cstddef>
#include <cstdint>

// Minimal IPv4 UDP socket (POSIX). Addresses are in host byte order.
class Frlk_UdpSocket
{
public:
    Frlk_UdpSocket() = default;
    ~Frlk_UdpSocket();

    Frlk_UdpSocket(const Frlk_UdpSocket &) = delete;
    Frlk_UdpSocket &operator=(const Frlk_UdpSocket &) = delete;

    // Binds a non-blocking socket that may send broadcasts; port 0 picks a
    // free port.
    bool open(uint32_t bindAddress, uint16_t port);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    uint16_t localPort() const { return m_port; }

    bool sendTo(uint32_t address, uint16_t port, const uint8_t *data, size_t size);

    struct Datagram
    {
        uint32_t address;
        uint16_t port;
        const uint8_t *data;
        size_t size;
    };
    // Sends the datagrams in order with as few system calls as the system
    // allows (sendmmsg). Answers how many went out; fewer than count when
    // one failed (lastSystemError tells why).
    size_t sendMany(const Datagram *datagrams, size_t count);
    // One datagram; -1 when none is waiting. Answers the datagram's full
    // length, which is above capacity when it was cut.
    long receive(uint8_t *buffer, size_t capacity, uint32_t &fromAddress, uint16_t &fromPort);
    bool joinMulticast(uint32_t group);

    // errno of the last failed call.
    int lastSystemError() const { return m_errno; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    int m_errno = 0;
};
