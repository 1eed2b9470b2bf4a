#pragma once

#include <memory>

namespace ferrolink {
namespace sim {

class SimDevice;

// Receiver of the simulated hardware's plug events: the live library
// instance. Called on the thread that plugs, outside the registry's lock.
class SimObserver
{
public:
    virtual ~SimObserver() = default;
    virtual void onSimPlugged(const std::shared_ptr<SimDevice> &device) = 0;
    virtual void onSimUnplugged(const std::shared_ptr<SimDevice> &device) = 0;
    virtual void onSimRestarted(const std::shared_ptr<SimDevice> &device) = 0;
};

} // namespace sim
} // namespace ferrolink
