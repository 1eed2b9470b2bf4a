#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>

class Frlk_DmxInOutInterface;

// The sACN universes this program sends to a node (interface 32). Entry i is
// the node's DMX universe i.
class Frlk_ManualSacnInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_ManualSacn;
    static constexpr uint16_t MinUniverse = 1;
    static constexpr uint16_t MaxUniverse = 63999;

    Frlk_ManualSacnInterface(Frlk_Device *device, Frlk_DmxInOutInterface *dmx);
    ~Frlk_ManualSacnInterface() override;

    int getUniverseCount() const;
    // sACN universe number of entry i; 0 outside the count.
    uint16_t getUniverseNumber(int index) const;
    // Adds a universe and answers its index (the existing one's when already
    // there); -1 outside 1 to 63999.
    int addUniverse(uint16_t universe);

private:
    Frlk_DmxInOutInterface *const m_dmx;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_ManualSacn>
{
    using type = Frlk_ManualSacnInterface;
};
