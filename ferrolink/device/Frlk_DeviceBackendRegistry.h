#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Frlk_DeviceBackend;

// Where hardware outside the library's own buses meets the live library
// instance, process-wide as hardware is (it outlives an instance). A
// provider (the simulator) registers itself here and reports its hardware
// coming and going; the live instance observes. The library knows such
// hardware only through this registry and Frlk_DeviceBackend.
class Frlk_DeviceBackendRegistry
{
public:
    class Provider
    {
    public:
        virtual ~Provider() = default;
        // The provider's hardware plugged at the moment.
        virtual std::vector<std::shared_ptr<Frlk_DeviceBackend>> pluggedBackends() const = 0;
        // The hardware of the maker's network bus that answers at that IPv4
        // address and port; null when none does.
        virtual std::shared_ptr<Frlk_DeviceBackend> findNetworkBackend(uint32_t ipAddress, uint16_t port) const = 0;
    };

    // The receiver of the plug events: the live library instance. Called on
    // the thread that plugs, outside the provider's own locks.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void onBackendPlugged(const std::shared_ptr<Frlk_DeviceBackend> &backend) = 0;
        virtual void onBackendUnplugged(const std::shared_ptr<Frlk_DeviceBackend> &backend) = 0;
        virtual void onBackendRestarted(const std::shared_ptr<Frlk_DeviceBackend> &backend) = 0;
    };

    static Frlk_DeviceBackendRegistry &instance();

    Frlk_DeviceBackendRegistry(const Frlk_DeviceBackendRegistry &) = delete;
    Frlk_DeviceBackendRegistry &operator=(const Frlk_DeviceBackendRegistry &) = delete;

    void addProvider(Provider *provider);
    // Waits for a call into the provider in progress; none follows.
    void removeProvider(Provider *provider);

    // Of every provider, in the order they registered.
    std::vector<std::shared_ptr<Frlk_DeviceBackend>> pluggedBackends() const;
    std::shared_ptr<Frlk_DeviceBackend> findNetworkBackend(uint32_t ipAddress, uint16_t port) const;

    // Told by the providers; passed on to the observer.
    void announcePlugged(const std::shared_ptr<Frlk_DeviceBackend> &backend);
    void announceUnplugged(const std::shared_ptr<Frlk_DeviceBackend> &backend);
    void announceRestarted(const std::shared_ptr<Frlk_DeviceBackend> &backend);

    // Replacing or clearing the observer waits for a notification in
    // progress.
    void setObserver(Observer *observer);
    void clearObserver(Observer *observer);

private:
    Frlk_DeviceBackendRegistry() = default;

    mutable std::mutex m_providersMutex;
    std::vector<Provider *> m_providers;
    std::mutex m_observerMutex;
    Observer *m_observer = nullptr;
};
