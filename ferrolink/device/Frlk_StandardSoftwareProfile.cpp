/*
 * Answers each question of the profile interface with a fixed value, except for the bus check,
 * which tests a range. It holds no state, so the answers do not depend on the order of calls.
 */
#include "Frlk_StandardSoftwareProfile.h"

Frlk_StandardSoftwareProfile::~Frlk_StandardSoftwareProfile() = default;

bool Frlk_StandardSoftwareProfile::enumerateUsedDevice()
{
    return true;
}

bool Frlk_StandardSoftwareProfile::enumerateCloseAllDevices()
{
    // Devices already open stay open while an enumeration runs.
    return false;
}

bool Frlk_StandardSoftwareProfile::getBusSupport(Frlk_BusType busType)
{
    // Half-open range: Frlk_BusTypeCount itself is refused, as is any value below Frlk_BT_KvlUsb.
    // A bus type added between the two is accepted without a change here.
    return busType >= Frlk_BT_KvlUsb && busType < Frlk_BusTypeCount;
}

bool Frlk_StandardSoftwareProfile::shouldBeDeletedByFrlk()
{
    // Because the library deletes it, a registered profile has to be created with new; one on the
    // stack or owned elsewhere would be destroyed twice.
    return true;
}

bool Frlk_StandardSoftwareProfile::updateDeviceListOnManualChange(Frlk_BusType)
{
    return true;
}

bool Frlk_StandardSoftwareProfile::allowUsbMassStorage()
{
    // A program that wants this has to supply a profile that overrides the answer; the same goes
    // for the method below.
    return false;
}

bool Frlk_StandardSoftwareProfile::allowCommunicationOnlyForRtc()
{
    return false;
}
