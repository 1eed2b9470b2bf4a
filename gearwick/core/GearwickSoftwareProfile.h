#pragma once

#include "Frlk_StandardSoftwareProfile.h"

// What the DALI tool tells the hardware-access library about itself: it
// lists devices in use, keeps other programs' devices open, enumerates the
// USB and network buses only, and owns this profile.
class GearwickSoftwareProfile : public Frlk_StandardSoftwareProfile
{
public:
    GearwickSoftwareProfile() = default;
    ~GearwickSoftwareProfile() override;

    bool enumerateUsedDevice() override { return true; }
    bool enumerateCloseAllDevices() override { return false; }
    bool getBusSupport(Frlk_BusType busType) override;
    bool shouldBeDeletedByFrlk() override { return false; }
    bool updateDeviceListOnManualChange(Frlk_BusType) override { return true; }
    bool allowUsbMassStorage() override { return m_allowUsbMassStorage; }

private:
    bool m_allowUsbMassStorage = true;
};
