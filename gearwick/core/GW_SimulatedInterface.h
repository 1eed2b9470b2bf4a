#pragma once

#include <memory>

namespace ferrolink {
namespace sim {
class SimDevice;
struct SimDeviceConfig;
} // namespace sim
} // namespace ferrolink

// The simulated DALI interface the tool plugs at start, so that a user
// sees something without hardware: one bus with LED (device type 6) and
// colour (device type 8) gear, some of it without a short address yet, and
// one bus without power.
class GW_SimulatedInterface
{
public:
    static ferrolink::sim::SimDeviceConfig demoConfig();
    // Null when it could not be plugged (already plugged).
    static std::shared_ptr<ferrolink::sim::SimDevice> plugDemo();
};
