#pragma once

#include "Frlk_Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ferrolink {
namespace sim {

// Description of a simulated device: what tests and the demo plug.
struct SimDeviceConfig
{
    enum class Firmware {
        Current,   // opens normally
        TooOld,    // listed only when asked for; opens partially with error 36
        TooRecent  // listed only when asked for; opens partially with error 37
    };

    Frlk_BusType bus = Frlk_BT_KvlUsb;
    Frlk_DeviceTypeId typeId = Frlk_DeviceTypeId(33);
    int productCode = 24; // -1: no specific product code
    uint32_t serial = 1;
    std::wstring name = L"Simulated interface";
    std::string productName = "Simulated interface";
    Frlk_DeviceFamilyType family = Frlk_DFT_Interface;
    int formFactor = -1; // -1: none

    // Interface types offered (Frlk_InterfaceType numbers). Types without an
    // implementation in the simulator are offered as bare markers.
    std::vector<int> interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut};

    int dmxUniverseCount = 2;
    std::vector<Frlk_IoPortType> ioPorts;
    // LED-pixel outputs (interface 33) and how many this program may drive.
    int ledPixelOutputCount = 0;
    int ledPixelAuthorizedCount = 0;

    // DALI buses of the DALI interface (interface 20).
    int daliUniverseCount = 0;

    // Ethernet interface (and the address a manual reference finds it by).
    std::string ipAddress = "192.168.1.50";
    std::string netmask = "255.255.255.0";
    bool dhcp = false;

    // Art-Net interface.
    uint8_t artNetNet = 0;

    // Software password the device asks for (empty: none).
    std::string password;
    Firmware firmware = Firmware::Current;
};

} // namespace sim
} // namespace ferrolink
