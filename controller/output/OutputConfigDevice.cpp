#include "OutputConfigDevice.h"

OutputConfigDevice::OutputConfigDevice(int deviceType, int deviceKind) : type(deviceType), kind(deviceKind)
{
}

OutputConfigDevice::~OutputConfigDevice()
{
    qDeleteAll(followers);
}

void OutputConfigDevice::applySettings(const Settings &settings)
{
    const QString oldName = values.name;
    values = settings;
    if (settings.name.isEmpty())
        values.name = oldName;
}

QString OutputConfigDevice::hostAddress() const
{
    return values.address.section(QLatin1Char('/'), 0, 0).trimmed();
}

void OutputConfigDevice::setName(const QString &name)
{
    if (!name.isEmpty())
        values.name = name;
}

const OutputConfigPort *OutputConfigDevice::universeAt(int position) const
{
    if (position < 0 || position >= ports.size())
        return nullptr;
    return &ports.at(position);
}

void OutputConfigDevice::setUniverse(int position, const OutputConfigPort &port)
{
    if (position >= 0 && position < ports.size())
        ports[position] = port;
}

OutputConfigDevice *OutputConfigDevice::followerAt(int index) const
{
    if (index < 0 || index >= followers.size())
        return nullptr;
    return followers.at(index);
}

void OutputConfigDevice::addFollower(OutputConfigDevice *device)
{
    if (!device || followers.contains(device))
        return;
    device->leaderDevice = this;
    followers.append(device);
}
