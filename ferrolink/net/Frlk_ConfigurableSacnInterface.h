#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>

class Frlk_DmxInOutInterface;

// sACN universe numbers of the DMX ports of a device that speaks sACN itself
// (interface 44). Entry i is the device's DMX universe i.
class Frlk_ConfigurableSacnInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_ConfigurableSacn;

    Frlk_ConfigurableSacnInterface(Frlk_Device *device, Frlk_DmxInOutInterface *dmx);
    ~Frlk_ConfigurableSacnInterface() override;

    int getUniverseCount() const;
    uint16_t getUniverseNumber(int index) const;
    // false outside the count or outside 1 to 63999.
    bool setUniverseNumber(int index, uint16_t universe);

private:
    Frlk_DmxInOutInterface *const m_dmx;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_ConfigurableSacn>
{
    using type = Frlk_ConfigurableSacnInterface;
};
