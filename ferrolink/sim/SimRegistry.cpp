#include "SimRegistry.h"

#include "Frlk_HostAddress.h"
#include "SimDevice.h"
#include "SimObserver.h"

#include <algorithm>

namespace ferrolink {
namespace sim {

SimRegistry &SimRegistry::instance()
{
    static SimRegistry registry;
    return registry;
}

std::shared_ptr<SimDevice> SimRegistry::plug(const SimDeviceConfig &deviceConfig)
{
    auto device = std::make_shared<SimDevice>(deviceConfig);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &d : m_devices) {
            if (d->pathUid() == device->pathUid())
                return nullptr;
        }
        m_devices.push_back(device);
        device->setPlugged(true);
    }
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onSimPlugged(device);
    return device;
}

bool SimRegistry::unplug(const std::shared_ptr<SimDevice> &device)
{
    if (!device)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find(m_devices.begin(), m_devices.end(), device);
        if (it == m_devices.end())
            return false;
        m_devices.erase(it);
        device->setPlugged(false);
    }
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onSimUnplugged(device);
    return true;
}

bool SimRegistry::restart(const std::shared_ptr<SimDevice> &device)
{
    if (!device || !device->isPlugged())
        return false;
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onSimRestarted(device);
    return true;
}

void SimRegistry::unplugAll()
{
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
        const uint16_t devicePort = d->config().networkPort;
        if (d->config().bus == Frlk_BT_KvlNet && Frlk_HostAddress::parse(d->config().ipAddress, address)
            && address.toIPv4Address() == ipAddress && (devicePort == 0 || devicePort == port) && !d->isSilent())
            return d;
    }
    return nullptr;
}

void SimRegistry::setObserver(SimObserver *observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = observer;
}

void SimRegistry::clearObserver(SimObserver *observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer == observer)
        m_observer = nullptr;
}

} // namespace sim
} // namespace ferrolink
