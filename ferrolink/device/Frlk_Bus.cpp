/*
 * Supplies hot-plug callbacks that do nothing and answer true, and turns bus types into display
 * names.
 */
#include "Frlk_Bus.h"

bool Frlk_Bus::CallBackHotPlug::onHotPlugArrival(const Frlk_DeviceDescription &, int)
{
    return true;
}

bool Frlk_Bus::CallBackHotPlug::onHotPlugLeft(const Frlk_DeviceDescription &, int)
{
    return true;
}

void Frlk_Bus::CallBackHotPlug::onHotPlugDeviceListChanged()
{
}

std::string Frlk_Bus::getNameForBusType(Frlk_BusType busType)
{
    switch (busType) {
    case Frlk_BT_ALL: return "All buses";
    case Frlk_BT_Unknown: return "Unknown bus";
    case Frlk_BT_KvlUsb: return "USB";
    case Frlk_BT_KvlUsbSecondary: return "USB (secondary)";
    case Frlk_BT_KvlNet: return "Network";
    case Frlk_BT_Artnet: return "Art-Net";
    case Frlk_BT_KvlTest: return "Test";
    case Frlk_BT_Sacn: return "sACN";
    }
    // Catches a value without a case above, such as an integer cast to the type, which would
    // otherwise leave the function without a result.
    return "Unknown bus";
}

Frlk_Bus::Frlk_Bus(Frlk_BusType busType) : m_type(busType)
{
}
