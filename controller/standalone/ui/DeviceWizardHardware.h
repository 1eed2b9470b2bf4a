#pragma once

#include <QList>
#include <QString>

#include <memory>

class CSADevice;
class Frlk_Device;
class OutputConfigDevice;

// How the device wizard asks the output manager about a configured device:
// the manager works on views of the configuration, so each question builds
// a short-lived view of the device. Null or empty without a manager.
class DeviceWizardHardware
{
public:
    static std::unique_ptr<OutputConfigDevice> viewOf(const CSADevice *device);
    // The opened hardware of the device, or null.
    static Frlk_Device *findDevice(const CSADevice *device);
    static QList<Frlk_Device *> devicesForConfig(const CSADevice *device);
    // Bus kinds (0 USB, 1 Ethernet, 2 Art-Net, 3 sACN) over which hardware
    // with that decimal serial number is present; empty for a bad number.
    static QList<int> busKindsForSerial(const QString &serial);
    // Whether detected hardware is offered for import: a network node (it
    // follows a controller), or a device that holds a show of its own (it
    // offers a stand-alone interface). A plain DMX or DALI interface is
    // neither.
    static bool isImportable(Frlk_Device *hardware);
};
