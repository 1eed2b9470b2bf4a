/*
 * Diverts the library's outgoing datagrams into a list for as long as the object lives. The
 * constructor installs a callback that passes each send to record(), and the destructor removes
 * it, as the callback holds a plain `this`. One mutex guards the list and the error, so sends and
 * test calls can come from different threads.
 */
#include "SimNetworkCapture.h"

#include "Frlk_Ferrolink.h"
#include "Frlk_FerrolinkPrivate.h"

namespace ferrolink {
namespace sim {

SimNetworkCapture::SimNetworkCapture()
{
    Frlk_FerrolinkPrivate::of(libFrw()).network().setSendCapture(
        [this](bool sacn, uint32_t address, uint16_t port, const uint8_t *data, size_t size) {
            return record(sacn, address, port, data, size);
        });
}

SimNetworkCapture::~SimNetworkCapture()
{
    Frlk_FerrolinkPrivate::of(libFrw()).network().setSendCapture(nullptr);
}

int SimNetworkCapture::record(bool sacn, uint32_t address, uint16_t port, const uint8_t *data, size_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A failed send is not stored.
    if (m_error != 0)
        return m_error;
    SimDatagram d;
    d.sacn = sacn;
    d.address = address;
    d.port = port;
    d.bytes.assign(data, data + size);
    m_datagrams.push_back(std::move(d));
    return 0;
}

std::vector<SimDatagram> SimNetworkCapture::datagrams() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_datagrams;
}

void SimNetworkCapture::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An error set by failWith() stays in force.
    m_datagrams.clear();
}

void SimNetworkCapture::failWith(int error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error = error;
}

} // namespace sim
} // namespace ferrolink
