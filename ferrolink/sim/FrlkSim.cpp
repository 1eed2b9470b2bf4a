#include "FrlkSim.h"

#include "Frlk_Ferrolink.h"
#include "Frlk_FerrolinkPrivate.h"
#include "SimRegistry.h"

namespace ferrolink {
namespace sim {

std::shared_ptr<SimDevice> plug(const SimDeviceConfig &spec)
{
    return SimRegistry::instance().plug(spec);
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

} // namespace sim
} // namespace ferrolink
