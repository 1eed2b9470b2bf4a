#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>

class Frlk_DmxInOutInterface;

// The Art-Net universes this program sends to a node (interface 18). Entry i
// is the node's DMX universe i; each carries a full 15-bit port address
// (net << 8 | sub-net << 4 | universe).
class Frlk_VirtualArtNetInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_VirtualArtNet;
    static constexpr uint16_t MaxPortAddress = 0x7FFF;

    Frlk_VirtualArtNetInterface(Frlk_Device *device, Frlk_DmxInOutInterface *dmx);
    ~Frlk_VirtualArtNetInterface() override;

    int getUniverseCount() const;
    // Port address of entry i; 0 outside the count.
    uint16_t getPortAddress(int index) const;
    // Adds a universe for that port address and answers its index (the index
    // of the existing one when the address is already there); -1 for an
    // address above 0x7FFF.
    int addUniverse(uint16_t portAddress);

private:
    Frlk_DmxInOutInterface *const m_dmx;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_VirtualArtNet>
{
    using type = Frlk_VirtualArtNetInterface;
};
