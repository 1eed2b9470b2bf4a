#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CSADevice;
struct CSADeviceSettings;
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

    // The serial numbers of the connected hardware of a model type, over
    // USB or over the network, and the addresses ("ip/mask") of the network
    // ones in the same order.
    static QList<quint32> connectedSerials(int type, bool usb);
    static QStringList connectedAddresses(int type);
    // What the device becomes when given a serial number (-1 clears it) or
    // an address "ip/mask" (empty clears it), as the output manager decides
    // from the connected hardware: settings, which hold the device's
    // settings (its own, or those of an edit not pushed yet), take the new
    // name, serial, address and id type.
    // Nothing is changed; the caller pushes the edit. Returns the refusal
    // (hardware of another model type), empty on success.
    static QString assignedSerial(const CSADevice *device, qint64 serial, CSADeviceSettings &settings);
    static QString assignedAddress(const CSADevice *device, const QString &address, CSADeviceSettings &settings);
};
