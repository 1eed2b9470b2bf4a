/*
 * Checks a DALI action against the bus count, the command limit and the device state, then hands
 * it to the sink, whose answer becomes the result.
 */
#include "Frlk_DaliInterface.h"

#include "Frlk_Device.h"

#include <algorithm>
#include <string>

// The count is clamped: 20 becomes 16, and -1 becomes 0, which makes sendDaliAction() refuse every
// universe.
Frlk_DaliInterface::Frlk_DaliInterface(Frlk_Device *device, int universeCount, const Sink &sink)
    : Frlk_Interface(device, InterfaceType), m_universes(std::max(0, std::min(universeCount, MaxUniverses))),
      m_sink(sink)
{
}

Frlk_DaliInterface::~Frlk_DaliInterface() = default;

bool Frlk_DaliInterface::sendDaliAction(const Frlk_DaliAction &action)
{
    if (int(action.getUniverseIndex()) >= m_universes) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI universe " + std::to_string(action.getUniverseIndex()));
        return false;
    }
    if (action.getCommands().size() > Frlk_DaliAction::MaxCommands) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "Too many DALI commands in one action");
        return false;
    }
    Frlk_Device *device = getDevice();
    const Frlk_DeviceState state = device->getDeviceState();
    if (state != Frlk_DS_Open && state != Frlk_DS_OpenPartial) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + device->getPathUid() + "]");
        return false;
    }
    // Without a sink, an action that passed the checks counts as sent.
    return !m_sink || m_sink(action);
}
