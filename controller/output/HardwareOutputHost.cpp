#include "HardwareOutputHost.h"

#include "CSADevice.h"

HardwareOutputHost::~HardwareOutputHost() = default;

QList<OutputConfigDevice *> HardwareOutputHost::configDevices() const
{
    return {};
}

QList<OutputConfigPort> HardwareOutputHost::networkOutputs() const
{
    return {};
}

void HardwareOutputHost::editDevice(OutputConfigDevice *device, const OutputConfigDevice::Settings &settings)
{
    if (device)
        device->applySettings(settings);
}

OutputConfigDevice *HardwareOutputHost::addControllerDevice(int, int, int, const OutputConfigDevice::Settings &)
{
    return nullptr;
}

bool HardwareOutputHost::question(const QString &, const QString &)
{
    return false;
}

void HardwareOutputHost::setDeviceCapabilities(const QVector<CDeviceTypeCapabilities> &)
{
}

void HardwareOutputHost::recordInputFrame(Frlk_DmxUniverse *, const Frlk_SecuredBuffer &)
{
}

QString HardwareOutputHost::errorText(int code, const QString &description) const
{
    return QStringLiteral("%1 (%2)").arg(description).arg(code);
}

QString HardwareOutputHost::modelName(int deviceType) const
{
    return deviceModelName(deviceType);
}

bool HardwareOutputHost::writeStandAloneShow(const QMap<CSAControllerDevice *, QString> &, int, const QString &)
{
    return false;
}

bool HardwareOutputHost::testDeviceMemory(CSADevice *, Frlk_Device *)
{
    return false;
}

bool HardwareOutputHost::readDeviceProject(CSADevice *, Frlk_Device *)
{
    return false;
}

void HardwareOutputHost::showOperationResult(const QString &)
{
}

bool HardwareOutputHost::isDeviceWizardOpen() const
{
    return false;
}

void HardwareOutputHost::refreshDeviceWizard()
{
}

int HardwareOutputHost::createDeviceWizard(bool, bool)
{
    return -1;
}

void HardwareOutputHost::discardDeviceWizard()
{
}

void HardwareOutputHost::showDeviceWizard()
{
}

void HardwareOutputHost::activateMainWindow()
{
}

int HardwareOutputHost::standAloneUniverseCount(void *) const
{
    return 0;
}

int HardwareOutputHost::nsaCapacity(void *) const
{
    return 1;
}
