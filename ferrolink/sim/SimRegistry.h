#pragma once

#include "SimDeviceConfig.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ferrolink {
namespace sim {

class SimDevice;
class SimObserver;

// The simulated hardware "on the desk": process-wide, independent of the
// library instance, as real hardware would be.
class SimRegistry
{
public:
    static SimRegistry &instance();

    // Null when a device with the same path identifier is already plugged.
    std::shared_ptr<SimDevice> plug(const SimDeviceConfig &deviceConfig);
    bool unplug(const std::shared_ptr<SimDevice> &device);
    bool restart(const std::shared_ptr<SimDevice> &device);
    void unplugAll();

    std::vector<std::shared_ptr<SimDevice>> devices() const;
    // Plugged device of the maker's network bus answering at that address
    // and port (a silent device answers nowhere).
    std::shared_ptr<SimDevice> findNetworkDevice(uint32_t ipAddress, uint16_t port) const;

    // The live library instance; replacing or clearing it waits for a
    // notification in progress.
    void setObserver(SimObserver *observer);
    void clearObserver(SimObserver *observer);

private:
    SimRegistry() = default;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SimDevice>> m_devices;
    std::mutex m_observerMutex;
    SimObserver *m_observer = nullptr;
};

} // namespace sim
} // namespace ferrolink
