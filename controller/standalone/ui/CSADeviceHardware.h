#pragma once

#include <QtGlobal>

class CSADevice;
class Frlk_Device;

// The device services of the hardware output manager for a configured
// stand-alone device: the manager works on its own view of a device (its
// kind, how it is addressed and its leader's controller followers), built
// here for the call and dropped after it.
class CSADeviceHardware
{
public:
    // The connected hardware of a device, or null.
    static Frlk_Device *find(const CSADevice *device);
    // The serial number the hardware reports for it (0 when unknown).
    static qint64 serial(const CSADevice *device);
    // Into the device, or its leader, and the leader's controller followers;
    // false when any write failed.
    static bool writeSiteLocation(const CSADevice *device);
    static bool writeComputerClock(const CSADevice *device);
};
