#include "OutputConfigDevice.h"

#include "CSADevice.h"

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

OutputConfigDevice *OutputConfigDevice::viewOf(const CSADevice *device, int kind)
{
    auto *view = new OutputConfigDevice(device->deviceType(), kind);
    Settings s;
    s.name = device->name();
    s.active = device->isActive();
    s.idType = device->currentIdType();
    s.serial = device->serial();
    s.address = device->address();
    view->applySettings(s);
    view->setSource(device->getUuid());
    return view;
}
