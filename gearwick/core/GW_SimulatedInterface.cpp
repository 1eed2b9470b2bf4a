/*
 * Describes a simulated USB device with two DALI buses and hands it to the simulator. demoConfig()
 * just fills in value structs, so calling it plugs nothing; plugDemo() builds a fresh
 * configuration and returns the simulator's shared pointer.
 */
#include "GW_SimulatedInterface.h"

#include "FrlkSim.h"

namespace {
// groups is a bit mask with bit n for group n: 0x0001 is group 0 and 0x0008 is group 3. A
// shortAddress of -1 stands for gear without an address.
ferrolink::sim::SimDaliGearConfig gwSimulatedGear(uint32_t seed, std::vector<uint8_t> types, int shortAddress,
                                                  uint16_t groups, uint8_t colourFeatures = 0)
{
    ferrolink::sim::SimDaliGearConfig g;
    g.seed = seed;
    g.deviceTypes = std::move(types);
    g.shortAddress = shortAddress;
    g.colourTypeFeatures = colourFeatures;
    g.groups = groups;
    return g;
}
} // namespace

ferrolink::sim::SimDeviceConfig GW_SimulatedInterface::demoConfig()
{
    ferrolink::sim::SimDeviceConfig c;
    c.bus = Frlk_BT_KvlUsb;
    c.serial = 5101;
    c.name = L"Simulated DALI interface";
    c.productName = "Simulated DALI interface";
    c.interfaces = {Frlk_IT_Usb, Frlk_IT_Identity, Frlk_IT_Dali};
    c.dmxUniverseCount = 0;
    ferrolink::sim::SimDaliBusConfig powered;
    // Colour temperature (bit 1) and RGBWAF with 3 channels (bits 5-7).
    const uint8_t tunableWhite = 0x02;
    // 3 << 5 is 0x60, the channel count 3 placed in bits 5-7.
    const uint8_t rgb = uint8_t(3 << 5);
    // Groups: 0 holds two LED drivers and a colour gear, 3 the two
    // tunable-white gear.
    powered.gear = {gwSimulatedGear(11, {6}, 0, 0x0001),
                    gwSimulatedGear(23, {6}, 1, 0x0001),
                    gwSimulatedGear(37, {6, 8}, 4, 0x0008, tunableWhite),
                    gwSimulatedGear(41, {6}, -1, 0),
                    gwSimulatedGear(53, {6, 8}, -1, 0x0001, rgb),
                    gwSimulatedGear(67, {6, 8}, -1, 0x0008, tunableWhite)};
    ferrolink::sim::SimDaliBusConfig unpowered;
    unpowered.powered = false;
    // Address 0 is used again here, as short addresses count per bus.
    unpowered.gear = {gwSimulatedGear(71, {6}, 0, 0)};
    c.daliBuses = {powered, unpowered};
    c.daliUniverseCount = 2;
    return c;
}

std::shared_ptr<ferrolink::sim::SimDevice> GW_SimulatedInterface::plugDemo()
{
    return ferrolink::sim::plug(demoConfig());
}
