/*
 * Decides which bus types the tool supports: the USB and network ones named here yes, three others
 * no, and the rest as the standard profile answers.
 */
#include "GearwickSoftwareProfile.h"

GearwickSoftwareProfile::~GearwickSoftwareProfile() = default;

bool GearwickSoftwareProfile::getBusSupport(Frlk_BusType busType)
{
    switch (busType) {
    case Frlk_BT_KvlUsb:
    case Frlk_BT_KvlUsbSecondary:
    case Frlk_BT_KvlNet:
        return true;
    case Frlk_BT_Artnet:
    case Frlk_BT_KvlTest:
    case Frlk_BT_Sacn:
        return false;
    default:
        return Frlk_StandardSoftwareProfile::getBusSupport(busType);
    }
}
