// CSADeviceHardware: the hardware output manager's device services called
// with its own views of configured stand-alone devices.

#include "CSADeviceHardware.h"

#include "CSADevice.h"
#include "CSADeviceInterface.h"
#include "HardwareOutputManager.h"
#include "OutputConfigDevice.h"

#include <memory>

namespace {

OutputConfigDevice *outputViewOf(const CSADevice *device, int kind)
{
    auto *view = new OutputConfigDevice(device->deviceType(), kind);
    OutputConfigDevice::Settings s;
    s.name = device->name();
    s.active = device->isActive();
    s.idType = device->currentIdType();
    s.serial = device->serial();
    s.address = device->address();
    view->applySettings(s);
    return view;
}

// The device's leader (or the device) with its controller followers; target
// is the view of the device itself.
std::unique_ptr<OutputConfigDevice> outputGroupOf(const CSADevice *device, OutputConfigDevice *&target)
{
    const CSADeviceInterface *leader = device->leaderDevice();
    const auto *head = leader && leader->role() == CSADeviceInterface::ControllerRole
                           ? static_cast<const CSADevice *>(leader)
                           : device;
    std::unique_ptr<OutputConfigDevice> headView(outputViewOf(head, OutputConfigDevice::Controller));
    target = headView.get();
    for (int i = 0; i < head->followerCount(); ++i) {
        CSADeviceInterface *f = head->followerAt(i);
        if (!f || f->role() != CSADeviceInterface::ControllerRole)
            continue;
        OutputConfigDevice *view = outputViewOf(static_cast<CSADevice *>(f), OutputConfigDevice::Controller);
        headView->addFollower(view);
        if (f == device)
            target = view;
    }
    return headView;
}

} // namespace

Frlk_Device *CSADeviceHardware::find(const CSADevice *device)
{
    if (!device)
        return nullptr;
    std::unique_ptr<OutputConfigDevice> view(outputViewOf(device, OutputConfigDevice::Controller));
    return HardwareOutputManager::instance()->findDevice(view.get());
}

qint64 CSADeviceHardware::serial(const CSADevice *device)
{
    if (!device)
        return 0;
    std::unique_ptr<OutputConfigDevice> view(outputViewOf(device, OutputConfigDevice::Controller));
    return HardwareOutputManager::instance()->deviceSerial(view.get());
}

bool CSADeviceHardware::writeSiteLocation(const CSADevice *device)
{
    if (!device)
        return false;
    OutputConfigDevice *target = nullptr;
    const std::unique_ptr<OutputConfigDevice> group = outputGroupOf(device, target);
    return HardwareOutputManager::instance()->writeDeviceLocation(target);
}

bool CSADeviceHardware::writeComputerClock(const CSADevice *device)
{
    if (!device)
        return false;
    OutputConfigDevice *target = nullptr;
    const std::unique_ptr<OutputConfigDevice> group = outputGroupOf(device, target);
    return HardwareOutputManager::instance()->syncDeviceClock(target);
}

QList<quint32> CSADeviceHardware::connectedSerials(int type, bool usb)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    return manager ? manager->serialNumbersForType(type, usb) : QList<quint32>();
}

QStringList CSADeviceHardware::connectedAddresses(int type)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    return manager ? manager->networkAddressesForType(type) : QStringList();
}

namespace {

// The manager edits its own view of the device (which names no configured
// device, so the configuration stays as it is); the result is read back.
QString assignIdentity(const CSADevice *device, bool byAddress, qint64 serial, const QString &address,
                       CSADeviceSettings &settings)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (!manager)
        return QString();
    std::unique_ptr<OutputConfigDevice> view(outputViewOf(device, OutputConfigDevice::Controller));
    OutputConfigDevice::Settings before;
    before.name = settings.name;
    before.active = settings.active;
    before.idType = settings.currentIdType;
    before.serial = settings.serial;
    before.address = settings.address;
    view->applySettings(before);
    bool ok = true;
    const QString error = byAddress ? manager->checkDeviceAddress(view.get(), address, ok)
                                    : manager->checkDeviceSerial(view.get(), serial, ok);
    if (!ok)
        return error.isEmpty() ? QStringLiteral("-") : error;
    const OutputConfigDevice::Settings s = view->settings();
    settings.name = s.name;
    settings.serial = s.serial;
    settings.address = s.address;
    settings.currentIdType = s.idType;
    return QString();
}

} // namespace

QString CSADeviceHardware::assignedSerial(const CSADevice *device, qint64 serial, CSADeviceSettings &settings)
{
    if (!device)
        return QString();
    return assignIdentity(device, false, serial, QString(), settings);
}

QString CSADeviceHardware::assignedAddress(const CSADevice *device, const QString &address,
                                           CSADeviceSettings &settings)
{
    if (!device)
        return QString();
    return assignIdentity(device, true, 0, address, settings);
}
