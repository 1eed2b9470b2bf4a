#pragma once

#include "Frlk_SoftwareProfile.h"

// Profile of a program that drives every kind of device: all buses, devices
// used elsewhere listed, manual additions announced, deleted by the library.
class Frlk_StandardSoftwareProfile : public Frlk_SoftwareProfile
{
public:
    ~Frlk_StandardSoftwareProfile() override;
    bool enumerateUsedDevice() override;
    bool enumerateCloseAllDevices() override;
    bool getBusSupport(Frlk_BusType busType) override;
    bool shouldBeDeletedByFrlk() override;
    bool updateDeviceListOnManualChange(Frlk_BusType busType) override;
    bool allowUsbMassStorage() override;
    bool allowCommunicationOnlyForRtc() override;
};
