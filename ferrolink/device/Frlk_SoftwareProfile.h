#pragma once

#include "Frlk_Types.h"

// What a program using the library allows it to do. The library asks the
// registered profile before enumerating and when devices change.
class Frlk_SoftwareProfile
{
public:
    virtual ~Frlk_SoftwareProfile();
    // List devices that another program holds (they cannot be opened here).
    virtual bool enumerateUsedDevice() = 0;
    // Close every open device before an enumeration.
    virtual bool enumerateCloseAllDevices() = 0;
    // Whether devices of that bus are enumerated and accepted at all.
    virtual bool getBusSupport(Frlk_BusType busType) = 0;
    // True: the library deletes the profile when its instance is destroyed.
    virtual bool shouldBeDeletedByFrlk() = 0;
    // Tell the hot-plug listeners that the device set changed after a device
    // was added by hand on that bus.
    virtual bool updateDeviceListOnManualChange(Frlk_BusType busType) = 0;
    virtual bool allowUsbMassStorage() = 0;
    virtual bool allowCommunicationOnlyForRtc() = 0;
};
