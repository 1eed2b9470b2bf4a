#pragma once

// The live state shown beside one device of the device tree. A touch
// device, a sub-device or a missing device keeps the fresh record.
struct sDeviceRowInfo
{
    bool hardwarePresent = false;
    bool connected = false;
    bool locationMismatch = false;
    bool clockMismatch = false;
    int followerCount = 0;

    bool hasWarning() const { return locationMismatch || clockMismatch; }
    bool operator==(const sDeviceRowInfo &o) const
    {
        return hardwarePresent == o.hardwarePresent && connected == o.connected
               && locationMismatch == o.locationMismatch && clockMismatch == o.clockMismatch
               && followerCount == o.followerCount;
    }
};
