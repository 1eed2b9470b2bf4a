#pragma once

#include "SimDevice.h"
#include "SimDeviceConfig.h"
#include "SimRecord.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Simulated hardware for tests and the demo. Plugging a device makes the
// live library instance list it and announce it (hot-plug arrival on the
// library's monitor thread); unplugging announces its departure.
namespace ferrolink {
namespace sim {

// Null when a device with the same bus, type, product code and serial is
// already plugged.
std::shared_ptr<SimDevice> plug(const SimDeviceConfig &deviceConfig);
bool unplug(const std::shared_ptr<SimDevice> &device);
// The device restarts: its connection drops and it comes back (hot-plug
// event code 7).
bool restart(const std::shared_ptr<SimDevice> &device);
void unplugAll();
std::vector<std::shared_ptr<SimDevice>> pluggedDevices();

// Waits until every notification the library queued so far was delivered.
bool waitForLibraryThreads(int timeoutMs);
// Device objects of gone devices the library still keeps alive.
size_t retiredDeviceCount();
// How long the live instance keeps a gone device at least (60 s unless set).
void setRetiredDeviceGraceMs(int ms);

// The computer's IPv4 networks as the library sees them, as (address,
// netmask) texts, until useSystemNetworks().
void setLocalNetworks(const std::vector<std::pair<std::string, std::string>> &networks);
void useSystemNetworks();
// Entries the library keeps about network peers: sACN sources being tracked
// and Art-Net nodes heard from.
size_t sacnTrackedSourceCount();
size_t artNetKnownNodeCount();

} // namespace sim
} // namespace ferrolink
