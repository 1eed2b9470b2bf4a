#include "DeviceWizardHardware.h"

#include "CSADevice.h"
#include "HardwareOutputManager.h"
#include "OutputConfigDevice.h"
#include "QtKvlStandAloneShowWriter.h"

std::unique_ptr<OutputConfigDevice> DeviceWizardHardware::viewOf(const CSADevice *device)
{
    if (!device)
        return nullptr;
    auto view = std::make_unique<OutputConfigDevice>(device->deviceType(), device->role());
    OutputConfigDevice::Settings s;
    s.name = device->name();
    s.active = device->isActive();
    s.idType = device->currentIdType();
    s.serial = device->serial();
    s.address = device->address();
    view->applySettings(s);
    view->setSource(device->getUuid());
    return view;
}

Frlk_Device *DeviceWizardHardware::findDevice(const CSADevice *device)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    const std::unique_ptr<OutputConfigDevice> view = viewOf(device);
    return manager && view ? manager->findDevice(view.get()) : nullptr;
}

QList<Frlk_Device *> DeviceWizardHardware::devicesForConfig(const CSADevice *device)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    const std::unique_ptr<OutputConfigDevice> view = viewOf(device);
    return manager && view ? manager->devicesForConfig(view.get()) : QList<Frlk_Device *>();
}

QList<int> DeviceWizardHardware::busKindsForSerial(const QString &serial)
{
    bool ok = false;
    const qint64 number = serial.toLongLong(&ok, 10);
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    return ok && manager ? manager->connectionKindsOfSerial(number) : QList<int>();
}

bool DeviceWizardHardware::isImportable(Frlk_Device *hardware)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (!hardware || !manager)
        return false;
    switch (manager->deviceModel(hardware)) {
    case 17: case 18: case 20: case 21: case 22: case 26:
        return true;
    default:
        return QtKvlStandAloneShowWriter::nsaInterface(hardware)
               || QtKvlStandAloneShowWriter::dmxComputedInterface(hardware);
    }
}
