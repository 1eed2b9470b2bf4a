/*
 * Holds the list of plugged simulated devices and announces changes to the library's backend
 * registry, which in turn queries the list through the provider methods. The list is read and
 * changed under m_mutex, while announcements are made after it is released.
 */
#include "SimRegistry.h"

#include "Frlk_HostAddress.h"
#include "SimDevice.h"

#include <algorithm>

namespace ferrolink {
namespace sim {

SimRegistry &SimRegistry::instance()
{
    // Built on first use, even when several threads arrive at once.
    static SimRegistry registry;
    return registry;
}

SimRegistry::SimRegistry()
{
    // The backend registry is made first, so it outlives this one.
    Frlk_DeviceBackendRegistry::instance().addProvider(this);
}

SimRegistry::~SimRegistry()
{
    Frlk_DeviceBackendRegistry::instance().removeProvider(this);
}

std::shared_ptr<SimDevice> SimRegistry::plug(const SimDeviceConfig &deviceConfig)
{
    auto device = std::make_shared<SimDevice>(deviceConfig);
    {
        // The search for a duplicate and the insertion share one lock, so two threads can't both
        // plug the same path.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &d : m_devices) {
            if (d->pathUid() == device->pathUid())
                return nullptr;
        }
        m_devices.push_back(device);
        device->setPlugged(true);
    }
    // m_mutex isn't recursive: a listener that asks for the device list during the announcement
    // would deadlock if it were still held.
    Frlk_DeviceBackendRegistry::instance().announcePlugged(device);
    return device;
}

bool SimRegistry::unplug(const std::shared_ptr<SimDevice> &device)
{
    if (!device)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unplugging a device a second time finds nothing and returns false, so it is announced
        // once.
        auto it = std::find(m_devices.begin(), m_devices.end(), device);
        if (it == m_devices.end())
            return false;
        m_devices.erase(it);
        device->setPlugged(false);
    }
    Frlk_DeviceBackendRegistry::instance().announceUnplugged(device);
    return true;
}

bool SimRegistry::restart(const std::shared_ptr<SimDevice> &device)
{
    if (!device || !device->isPlugged())
        return false;
    Frlk_DeviceBackendRegistry::instance().announceRestarted(device);
    return true;
}

void SimRegistry::unplugAll()
{
    // Walks a copy, because unplug() erases from the list and takes the lock itself.
    for (const auto &device : devices())
        unplug(device);
}

std::vector<std::shared_ptr<SimDevice>> SimRegistry::devices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_devices;
}

std::shared_ptr<SimDevice> SimRegistry::findNetworkDevice(uint32_t ipAddress, uint16_t port) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &d : m_devices) {
        Frlk_HostAddress address;
        // A configured port of 0 matches any port asked for.
        const uint16_t devicePort = d->config().networkPort;
        if (d->config().bus == Frlk_BT_KvlNet && Frlk_HostAddress::parse(d->config().ipAddress, address)
            && address.toIPv4Address() == ipAddress && (devicePort == 0 || devicePort == port) && !d->isSilent())
            return d;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Frlk_DeviceBackend>> SimRegistry::pluggedBackends() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::shared_ptr<Frlk_DeviceBackend>>(m_devices.begin(), m_devices.end());
}

std::shared_ptr<Frlk_DeviceBackend> SimRegistry::findNetworkBackend(uint32_t ipAddress, uint16_t port) const
{
    return findNetworkDevice(ipAddress, port);
}

} // namespace sim
} // namespace ferrolink
