#include "Frlk_DeviceBackendRegistry.h"

#include "Frlk_DeviceBackend.h"

#include <algorithm>

Frlk_DeviceBackendRegistry &Frlk_DeviceBackendRegistry::instance()
{
    static Frlk_DeviceBackendRegistry registry;
    return registry;
}

void Frlk_DeviceBackendRegistry::addProvider(Provider *provider)
{
    if (!provider)
        return;
    std::lock_guard<std::mutex> lock(m_providersMutex);
    if (std::find(m_providers.begin(), m_providers.end(), provider) == m_providers.end())
        m_providers.push_back(provider);
}

void Frlk_DeviceBackendRegistry::removeProvider(Provider *provider)
{
    std::lock_guard<std::mutex> lock(m_providersMutex);
    m_providers.erase(std::remove(m_providers.begin(), m_providers.end(), provider), m_providers.end());
}

std::vector<std::shared_ptr<Frlk_DeviceBackend>> Frlk_DeviceBackendRegistry::pluggedBackends() const
{
    std::vector<std::shared_ptr<Frlk_DeviceBackend>> result;
    std::lock_guard<std::mutex> lock(m_providersMutex);
    for (const Provider *provider : m_providers) {
        std::vector<std::shared_ptr<Frlk_DeviceBackend>> plugged = provider->pluggedBackends();
        result.insert(result.end(), plugged.begin(), plugged.end());
    }
    return result;
}

std::shared_ptr<Frlk_DeviceBackend> Frlk_DeviceBackendRegistry::findNetworkBackend(uint32_t ipAddress,
                                                                                   uint16_t port) const
{
    std::lock_guard<std::mutex> lock(m_providersMutex);
    for (const Provider *provider : m_providers) {
        if (std::shared_ptr<Frlk_DeviceBackend> backend = provider->findNetworkBackend(ipAddress, port))
            return backend;
    }
    return nullptr;
}

void Frlk_DeviceBackendRegistry::announcePlugged(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onBackendPlugged(backend);
}

void Frlk_DeviceBackendRegistry::announceUnplugged(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onBackendUnplugged(backend);
}

void Frlk_DeviceBackendRegistry::announceRestarted(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer)
        m_observer->onBackendRestarted(backend);
}

void Frlk_DeviceBackendRegistry::setObserver(Observer *observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = observer;
}

void Frlk_DeviceBackendRegistry::clearObserver(Observer *observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer == observer)
        m_observer = nullptr;
}
