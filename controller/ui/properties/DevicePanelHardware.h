#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class CSAConfig;
class CSADevice;
struct CSADeviceSettings;
class Frlk_Device;
class OutputConfigDevice;

// What the device panel asks of the hardware output manager about a
// configured stand-alone device. The checks of a new address or serial
// number work on a view of the device and hand back the settings to store,
// so that the panel changes the model only through its undo command.
class DevicePanelHardware
{
public:
    // The connected hardware of the device, or null.
    static Frlk_Device *find(const CSADevice *device);
    static bool isOpen(Frlk_Device *hardware);
    static bool isEnumerating();
    // The identity interface's product name, else the Art-Net interface's.
    static QString productName(Frlk_Device *hardware);
    // The file manager's memory size; false without one.
    static bool memorySize(Frlk_Device *hardware, quint64 &bytes);
    static bool firmwareVersions(Frlk_Device *hardware, QString &current, QString &available);
    static bool isFirmwareUpdateAvailable(Frlk_Device *hardware);
    static bool isDhcp(Frlk_Device *hardware);
    // The serial number the hardware of the configured device reports.
    static qint64 deviceSerial(const CSADevice *device);
    static qint64 hardwareSerial(Frlk_Device *hardware);
    // "IP/mask" of the device's hardware found over the network, or empty.
    static QString networkAddressOf(const CSADevice *device);
    // The device's settings with the address ("" clears it) or serial
    // number (-1 clears it) as the manager assigns it; false with the
    // manager's message when the hardware refuses it.
    static bool checkAddress(const CSADevice *device, const QString &text, CSADeviceSettings &settings,
                             QString &message);
    static bool checkSerial(const CSADevice *device, qint64 serial, CSADeviceSettings &settings, QString &message);
    // Switches the device's hardware to its fixed address (DHCP off).
    static bool storeFixedIp(const CSADevice *device);
    // The controllers of the configuration and every device they lead.
    static QList<CSADevice *> devicesOfConfig(const CSAConfig *config);
    // Those of the device's own configuration (its leader's for a node).
    static QList<CSADevice *> configuredDevices(const CSADevice *device);

private:
    // Runs the check on a view of the device; its settings after the check.
    static bool checkOnView(const CSADevice *device, CSADeviceSettings &settings, QString &message,
                            const std::function<QString(OutputConfigDevice *, bool &)> &check);
};
