#include "Frlk_ConfigurableSacnInterface.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_ManualSacnInterface.h"

Frlk_ConfigurableSacnInterface::Frlk_ConfigurableSacnInterface(Frlk_Device *device,
                                                               Frlk_DmxInOutInterface *dmx)
    : Frlk_Interface(device, InterfaceType), m_dmx(dmx)
{
}

Frlk_ConfigurableSacnInterface::~Frlk_ConfigurableSacnInterface() = default;

int Frlk_ConfigurableSacnInterface::getUniverseCount() const
{
    return m_dmx->getUniverseCount();
}

uint16_t Frlk_ConfigurableSacnInterface::getUniverseNumber(int index) const
{
    if (index < 0 || index >= m_dmx->getUniverseCount())
        return 0;
    const Frlk_DmxUniverse *u = m_dmx->getUniverse(index);
    return u ? u->getNetworkUniverse() : 0;
}

bool Frlk_ConfigurableSacnInterface::setUniverseNumber(int index, uint16_t universe)
{
    if (universe < Frlk_ManualSacnInterface::MinUniverse || universe > Frlk_ManualSacnInterface::MaxUniverse) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                       "sACN universe " + std::to_string(universe) + " is outside 1 to 63999");
        return false;
    }
    if (index < 0 || index >= m_dmx->getUniverseCount()) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DMX universe " + std::to_string(index));
        return false;
    }
    Frlk_DmxUniverse *u = m_dmx->getUniverse(index);
    if (!u)
        return false;
    u->m_networkUniverse = universe;
    return true;
}
