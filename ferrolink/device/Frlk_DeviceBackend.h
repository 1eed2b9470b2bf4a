#pragma once

#include "Frlk_Types.h"

#include <memory>
#include <string>

class Frlk_Device;
class Frlk_FerrolinkPrivate;

// A piece of hardware that reaches the library through a provider of
// Frlk_DeviceBackendRegistry instead of a bus the library scans itself (the
// simulated devices are such hardware). The library lists it, makes its
// device object and finds that object again by it; everything else goes
// through the device object.
class Frlk_DeviceBackend
{
public:
    // How the hardware's firmware matches this library: a device that does
    // not match is listed only when the enumeration asks for such devices.
    enum class FirmwareMatch { Current, TooOld, TooRecent };

    virtual ~Frlk_DeviceBackend() = default;

    virtual const std::string &pathUid() const = 0;
    virtual Frlk_BusType busType() const = 0;
    // False once the hardware is gone.
    virtual bool isPlugged() const = 0;
    virtual FirmwareMatch firmwareMatch() const = 0;
    // Another program holds the hardware.
    virtual bool isHeldByOtherInstance() const = 0;
    // Makes the device object of the hardware for the library instance
    // behind context; called once per instance, under its device-list lock.
    virtual std::shared_ptr<Frlk_Device> createDevice(Frlk_FerrolinkPrivate *context) = 0;
};
