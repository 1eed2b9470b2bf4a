#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace ferrolink {
namespace sim {

// One datagram the library sent while a capture was installed.
struct SimDatagram
{
    bool sacn = false; // sent from the sACN socket, else from the Art-Net one
    uint32_t address = 0; // destination, host order
    uint16_t port = 0;
    std::vector<uint8_t> bytes;
};

// While alive, the live library instance sends nothing on the network: its
// datagrams are recorded here with their destinations, so broadcast and
// multicast destinations can be checked without sending to them.
class SimNetworkCapture
{
public:
    SimNetworkCapture();
    ~SimNetworkCapture();

    SimNetworkCapture(const SimNetworkCapture &) = delete;
    SimNetworkCapture &operator=(const SimNetworkCapture &) = delete;

    std::vector<SimDatagram> datagrams() const;
    void clear();
    // Every later send fails with this errno (0: sends succeed again), as
    // the system does on a computer without a network.
    void failWith(int error);

private:
    int record(bool sacn, uint32_t address, uint16_t port, const uint8_t *data, size_t size);

    mutable std::mutex m_mutex;
    std::vector<SimDatagram> m_datagrams;
    int m_error = 0;
};

} // namespace sim
} // namespace ferrolink
