/*
 * Shows the universes of a DMX interface as Art-Net port addresses; it stores nothing itself and
 * forwards to m_dmx, which it does not own.
 */
#include "Frlk_VirtualArtNetInterface.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"

Frlk_VirtualArtNetInterface::Frlk_VirtualArtNetInterface(Frlk_Device *device, Frlk_DmxInOutInterface *dmx)
    : Frlk_Interface(device, InterfaceType), m_dmx(dmx)
{
}

Frlk_VirtualArtNetInterface::~Frlk_VirtualArtNetInterface() = default;

int Frlk_VirtualArtNetInterface::getUniverseCount() const
{
    return m_dmx->getUniverseCount();
}

uint16_t Frlk_VirtualArtNetInterface::getPortAddress(int index) const
{
    // The answer 0 is also a valid port address, so callers have to compare the index with
    // getUniverseCount to tell them apart.
    if (index < 0 || index >= m_dmx->getUniverseCount())
        return 0;
    const Frlk_DmxUniverse *u = m_dmx->getUniverse(index);
    return u ? u->getNetworkUniverse() : 0;
}

int Frlk_VirtualArtNetInterface::addUniverse(uint16_t portAddress)
{
    // 32767 is the last address accepted; 32768 is refused before m_dmx is touched.
    if (portAddress > MaxPortAddress) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                       "Art-Net port address " + std::to_string(portAddress) + " is above 32767");
        return -1;
    }
    return m_dmx->findOrAppendUniverse(portAddress, 1u | 2u);
}
