/*
 * Presents the universes of the DMX interface as a list of sACN universe numbers. It keeps no list
 * of its own: counts, lookups and additions go straight to m_dmx, so indexes here and there are
 * the same.
 */
#include "Frlk_ManualSacnInterface.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"

Frlk_ManualSacnInterface::Frlk_ManualSacnInterface(Frlk_Device *device, Frlk_DmxInOutInterface *dmx)
    : Frlk_Interface(device, InterfaceType), m_dmx(dmx)
{
}

Frlk_ManualSacnInterface::~Frlk_ManualSacnInterface() = default;

int Frlk_ManualSacnInterface::getUniverseCount() const
{
    return m_dmx->getUniverseCount();
}

uint16_t Frlk_ManualSacnInterface::getUniverseNumber(int index) const
{
    if (index < 0 || index >= m_dmx->getUniverseCount())
        return 0;
    const Frlk_DmxUniverse *u = m_dmx->getUniverse(index);
    // 0 can stand for "no such entry" because valid sACN universes start at 1.
    return u ? u->getNetworkUniverse() : 0;
}

int Frlk_ManualSacnInterface::addUniverse(uint16_t universe)
{
    // Both limits are valid: 1 and 63999 pass, while 0 and 64000 set the error and leave the list
    // untouched.
    if (universe < MinUniverse || universe > MaxUniverse) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                       "sACN universe " + std::to_string(universe) + " is outside 1 to 63999");
        return -1;
    }
    return m_dmx->findOrAppendUniverse(universe, 1u | 2u);
}
