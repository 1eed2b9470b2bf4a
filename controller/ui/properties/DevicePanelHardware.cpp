/*
 * Answers the device panel's questions about connected hardware, largely by forwarding them to the
 * one HardwareOutputManager instance. Where the manager needs a configured device, it gets a
 * temporary OutputConfigDevice filled from the model instead of the CSADevice itself. An address
 * or serial check runs on such a view, and the view's settings then travel back to the caller in a
 * CSADeviceSettings, with the model left as it was. The last two functions walk leaders and
 * followers to list the devices of a configuration.
 */
#include "DevicePanelHardware.h"

#include "CSAConfig.h"
#include "CSADevice.h"
#include "CSADeviceHardware.h"
#include "Frlk_ArtNetInterface.h"
#include "Frlk_Device.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_FileManagerInterface.h"
#include "Frlk_IdentityInterface.h"
#include "HardwareOutputManager.h"
#include "OutputConfigDevice.h"
#include "QtKvlStandAloneShowWriter.h"

#include <memory>

namespace {

// The manager's own view of the device, with no link back to the model
// (the manager's host then changes nothing in the configuration).
std::unique_ptr<OutputConfigDevice> panelViewOf(const CSADevice *device, int idType)
{
    // The caller owns the view, which lives just as long as the question put to the manager. The
    // id type is a parameter, because a network lookup needs ByNetwork whatever the device itself
    // uses.
    auto view = std::make_unique<OutputConfigDevice>(device->deviceType(), OutputConfigDevice::Controller);
    OutputConfigDevice::Settings s;
    s.name = device->name();
    s.active = device->isActive();
    s.idType = idType;
    s.serial = device->serial();
    s.address = device->address();
    view->applySettings(s);
    return view;
}

// Overwrites just the five fields a view carries. Anything else in the settings keeps its value,
// so they must be filled from the device beforehand.
void copyViewSettings(const OutputConfigDevice &view, CSADeviceSettings &settings)
{
    const OutputConfigDevice::Settings s = view.settings();
    settings.name = s.name;
    settings.active = s.active;
    settings.currentIdType = s.idType;
    settings.serial = s.serial;
    settings.address = s.address;
}

// Adds a device, then its followers depth first: a leader A with followers B and C gives A, B, C.
// The contains test keeps duplicates out and also ends the recursion should followers ever form a
// loop. An interface that is no CSADevice is skipped together with whatever it leads.
void appendLed(CSADeviceInterface *device, QList<CSADevice *> &devices)
{
    auto *d = dynamic_cast<CSADevice *>(device);
    if (!d || devices.contains(d))
        return;
    devices << d;
    for (int f = 0; f < d->followerCount(); ++f)
        appendLed(d->followerAt(f), devices);
}

} // namespace

Frlk_Device *DevicePanelHardware::find(const CSADevice *device)
{
    return device ? CSADeviceHardware::find(device) : nullptr;
}

bool DevicePanelHardware::isOpen(Frlk_Device *hardware)
{
    return hardware && hardware->isOpen();
}

bool DevicePanelHardware::isEnumerating()
{
    return HardwareOutputManager::instance()->isEnumerating();
}

QString DevicePanelHardware::productName(Frlk_Device *hardware)
{
    if (!hardware)
        return QString();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    // The refresh comes before either interface is requested. An identity interface settles the
    // answer even when its name is empty; Art-Net is tried only when there is none.
    hardware->refresh();
    if (Frlk_IdentityInterface *identity = manager->identityInterface(hardware))
        return QString::fromStdString(identity->getProductName());
    if (Frlk_ArtNetInterface *artNet = manager->artNetInterface(hardware))
        return QString::fromStdString(artNet->getProductName());
    return QString();
}

// On false, bytes keeps the value the caller gave it, so the result must be tested before bytes is
// read.
bool DevicePanelHardware::memorySize(Frlk_Device *hardware, quint64 &bytes)
{
    Frlk_FileManagerInterface *files = QtKvlStandAloneShowWriter::fileManagerInterface(hardware);
    if (!files)
        return false;
    bytes = files->getMemorySize();
    return true;
}

bool DevicePanelHardware::firmwareVersions(Frlk_Device *hardware, QString &current, QString &available)
{
    return hardware && HardwareOutputManager::instance()->firmwareVersions(hardware, current, available);
}

bool DevicePanelHardware::isFirmwareUpdateAvailable(Frlk_Device *hardware)
{
    return hardware && HardwareOutputManager::instance()->isFirmwareUpdateAvailable(hardware);
}

bool DevicePanelHardware::isDhcp(Frlk_Device *hardware)
{
    return hardware && HardwareOutputManager::instance()->isDhcp(hardware);
}

// Finds the hardware through the device, whereas hardwareSerial takes hardware already found. Both
// give 0 for null.
qint64 DevicePanelHardware::deviceSerial(const CSADevice *device)
{
    return device ? CSADeviceHardware::serial(device) : 0;
}

qint64 DevicePanelHardware::hardwareSerial(Frlk_Device *hardware)
{
    return hardware ? HardwareOutputManager::instance()->serialNumber(hardware) : 0;
}

QString DevicePanelHardware::networkAddressOf(const CSADevice *device)
{
    if (!device)
        return QString();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    // The search goes by network even when the device is currently identified by its serial
    // number, so this can find hardware under the configured address that find() does not return.
    const std::unique_ptr<OutputConfigDevice> view = panelViewOf(device, OutputConfigDevice::ByNetwork);
    Frlk_Device *hardware = manager->findDevice(view.get());
    Frlk_EthernetInterface *ethernet = hardware ? manager->ethernetInterface(hardware) : nullptr;
    if (!ethernet)
        return QString();
    return QStringLiteral("%1/%2").arg(QString::fromStdString(ethernet->getIpAddress().toString()),
                                       QString::fromStdString(ethernet->getNetmask().toString()));
}

// Without a device, settings and message stay untouched. When the check refuses, message is set
// and settings hold the device's present values, so a caller must store them only on true.
bool DevicePanelHardware::checkOnView(const CSADevice *device, CSADeviceSettings &settings, QString &message,
                                      const std::function<QString(OutputConfigDevice *, bool &)> &check)
{
    if (!device)
        return false;
    // The qualified call runs CSADevice's own getSettings, even if a derived class overrides it.
    // It fills the whole structure first, since the view supplies only part of it.
    device->CSADevice::getSettings(settings);
    const std::unique_ptr<OutputConfigDevice> view = panelViewOf(device, device->currentIdType());
    bool ok = true;
    message = check(view.get(), ok);
    if (!ok)
        return false;
    // The settings are read from the view after the check, so they include whatever the manager
    // changed in it, not simply the text or number typed.
    copyViewSettings(*view, settings);
    return true;
}

bool DevicePanelHardware::checkAddress(const CSADevice *device, const QString &text, CSADeviceSettings &settings,
                                       QString &message)
{
    return checkOnView(device, settings, message, [&text](OutputConfigDevice *view, bool &ok) {
        return HardwareOutputManager::instance()->checkDeviceAddress(view, text, ok);
    });
}

bool DevicePanelHardware::checkSerial(const CSADevice *device, qint64 serial, CSADeviceSettings &settings,
                                      QString &message)
{
    return checkOnView(device, settings, message, [serial](OutputConfigDevice *view, bool &ok) {
        return HardwareOutputManager::instance()->checkDeviceSerial(view, serial, ok);
    });
}

bool DevicePanelHardware::storeFixedIp(const CSADevice *device)
{
    Frlk_Device *hardware = find(device);
    if (!hardware)
        return false;
    // The view carries the address the model holds now. An address that has passed checkAddress
    // but has not yet been stored in the device is not in it.
    const std::unique_ptr<OutputConfigDevice> view = panelViewOf(device, device->currentIdType());
    return HardwareOutputManager::instance()->setFixedIp(hardware, view.get(), false);
}

QList<CSADevice *> DevicePanelHardware::devicesOfConfig(const CSAConfig *config)
{
    QList<CSADevice *> devices;
    // The config test sits in the loop condition, so a null configuration gives an empty list.
    for (int i = 0; config && i < config->deviceCount(); ++i)
        appendLed(config->deviceAt(i), devices);
    return devices;
}

QList<CSADevice *> DevicePanelHardware::configuredDevices(const CSADevice *device)
{
    if (!device)
        return {};
    // A device without a leader is its own head, as the cast of a null leader gives null. Only one
    // step up is taken: the leader's owner is used, not that of a leader above it.
    const CSADevice *head = device;
    if (auto *leader = dynamic_cast<const CSADevice *>(device->leaderDevice()))
        head = leader;
    return devicesOfConfig(head->owner());
}
