#include "HardwareOutputHost.h"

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
    return QStringLiteral("Model %1").arg(deviceType);
}

void HardwareOutputHost::importDevices(bool)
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
