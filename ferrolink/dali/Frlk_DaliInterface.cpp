#include "Frlk_DaliInterface.h"

#include "Frlk_Device.h"

#include <algorithm>
#include <string>

Frlk_DaliInterface::Frlk_DaliInterface(Frlk_Device *device, const std::string &name,
                                       const std::vector<std::shared_ptr<Frlk_DaliBusBackend>> &buses,
                                       const Sink &sink, const Frlk_DaliUniverse::Poster &poster)
    : Frlk_Interface(device, InterfaceType), m_name(name), m_sink(sink)
{
    const size_t count = std::min(buses.size(), size_t(MaxUniverses));
    for (size_t i = 0; i < count; ++i)
        m_universes.push_back(Frlk_DaliUniverse::create(this, int(i), buses[i], poster));
}

Frlk_DaliInterface::~Frlk_DaliInterface()
{
    // Universes held elsewhere stay, without their interface.
    for (const std::shared_ptr<Frlk_DaliUniverse> &u : m_universes)
        u->detach();
}

std::shared_ptr<Frlk_DaliUniverse> Frlk_DaliInterface::getDaliUniverse(int index) const
{
    if (index < 0 || index >= int(m_universes.size())) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI universe " + std::to_string(index));
        return nullptr;
    }
    return m_universes[size_t(index)];
}

bool Frlk_DaliInterface::isFixtureTypeSupported(int fixtureType) const
{
    return (fixtureType >= Frlk_DaliTypeAndConstant::DFT_FLUORESCENT
            && fixtureType <= Frlk_DaliTypeAndConstant::DFT_COLOUR)
           || fixtureType == Frlk_DaliTypeAndConstant::DFT_ANY;
}

bool Frlk_DaliInterface::sendDaliAction(const Frlk_DaliAction &action)
{
    if (int(action.getUniverseIndex()) >= int(m_universes.size())) {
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
    if (m_sink && !m_sink(action))
        return false;
    return m_universes[action.getUniverseIndex()]->sendAction(action);
}
