/*
 * Forwards each call and keeps no state of its own. Plugging, unplugging, restarting and listing
 * go to the SimRegistry singleton, while the thread, retirement, network and peer-count calls
 * reach into the private half of the library instance that libFrw() returns. That instance is
 * looked up anew on every such call, so nothing here holds on to it.
 */
#include "FrlkSim.h"

#include "Frlk_Ferrolink.h"
#include "Frlk_FerrolinkPrivate.h"
#include "SimRegistry.h"

namespace ferrolink {
namespace sim {

std::shared_ptr<SimDevice> plug(const SimDeviceConfig &deviceConfig)
{
    return SimRegistry::instance().plug(deviceConfig);
}

bool unplug(const std::shared_ptr<SimDevice> &device)
{
    return SimRegistry::instance().unplug(device);
}

bool restart(const std::shared_ptr<SimDevice> &device)
{
    return SimRegistry::instance().restart(device);
}

void unplugAll()
{
    SimRegistry::instance().unplugAll();
}

std::vector<std::shared_ptr<SimDevice>> pluggedDevices()
{
    return SimRegistry::instance().devices();
}

bool waitForLibraryThreads(int timeoutMs)
{
    return Frlk_FerrolinkPrivate::of(libFrw()).waitForEvents(timeoutMs);
}

size_t retiredDeviceCount()
{
    return Frlk_FerrolinkPrivate::of(libFrw()).retiredCount();
}

void setRetiredDeviceGraceMs(int ms)
{
    Frlk_FerrolinkPrivate::of(libFrw()).setRetiredGraceMs(ms);
}

void setLocalNetworks(const std::vector<std::pair<std::string, std::string>> &networks)
{
    std::vector<Frlk_FerrolinkPrivate::LocalNetwork> list;
    // Each pair is read as address first, netmask second, and the caller's order is kept. The
    // finished list is handed over in one call.
    for (const auto &n : networks)
        list.push_back({Frlk_HostAddress(n.first).toIPv4Address(), Frlk_HostAddress(n.second).toIPv4Address()});
    Frlk_FerrolinkPrivate::of(libFrw()).setLocalNetworks(list);
}

void useSystemNetworks()
{
    Frlk_FerrolinkPrivate::of(libFrw()).useSystemNetworks();
}

size_t sacnTrackedSourceCount()
{
    return Frlk_FerrolinkPrivate::of(libFrw()).sacnTrackedSourceCount();
}

size_t artNetKnownNodeCount()
{
    return Frlk_FerrolinkPrivate::of(libFrw()).artNetKnownNodeCount();
}

} // namespace sim
} // namespace ferrolink
