#pragma once

#include "Frlk_DeviceBackendRegistry.h"
#include "SimDeviceConfig.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ferrolink {
namespace sim {

class SimDevice;

// The simulated hardware "on the desk": process-wide, independent of the
// library instance, as real hardware would be. It registers itself with the
// library's backend registry when first used, which tells the live library
// instance of every plug and unplug.
class SimRegistry : public Frlk_DeviceBackendRegistry::Provider
{
public:
    static SimRegistry &instance();

    SimRegistry(const SimRegistry &) = delete;
    SimRegistry &operator=(const SimRegistry &) = delete;

    // Null when a device with the same path identifier is already plugged.
    std::shared_ptr<SimDevice> plug(const SimDeviceConfig &deviceConfig);
    bool unplug(const std::shared_ptr<SimDevice> &device);
    bool restart(const std::shared_ptr<SimDevice> &device);
    void unplugAll();

    std::vector<std::shared_ptr<SimDevice>> devices() const;
    // Plugged device of the maker's network bus answering at that address
    // and port (a silent device answers nowhere).
    std::shared_ptr<SimDevice> findNetworkDevice(uint32_t ipAddress, uint16_t port) const;

    // What the library's backend registry asks.
    std::vector<std::shared_ptr<Frlk_DeviceBackend>> pluggedBackends() const override;
    std::shared_ptr<Frlk_DeviceBackend> findNetworkBackend(uint32_t ipAddress, uint16_t port) const override;

private:
    SimRegistry();
    ~SimRegistry() override;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SimDevice>> m_devices;
};

} // namespace sim
} // namespace ferrolink
