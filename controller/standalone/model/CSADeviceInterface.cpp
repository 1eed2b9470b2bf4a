/*
 * Keeps the links between a leader and its followers in step on both sides. addFollower() and the
 * remove methods change the list, set or clear the device's leader and then call
 * followersChanged(). The links stay one level deep at this point, as setLeaderDevice() releases
 * the followers of a device that gets a leader.
 */
#include "CSADeviceInterface.h"

CSADeviceInterface::CSADeviceInterface(const QString &name, const QString &uidText) : m_name(name)
{
    if (!uidText.isEmpty())
        setUuid(uidText);
}

CSADeviceInterface::~CSADeviceInterface() = default;

QString CSADeviceInterface::displayName() const
{
    return m_name;
}

// Sets this side only; the leader's list is changed by addFollower(). Going down from the last
// index keeps the remaining indexes valid while entries are removed.
void CSADeviceInterface::setLeaderDevice(CSADeviceInterface *leader)
{
    m_leader = leader;
    if (!leader)
        return;
    for (int i = m_followers.size() - 1; i >= 0; --i)
        removeFollowerAt(i);
}

void CSADeviceInterface::followersChanged()
{
}

void CSADeviceInterface::setName(const QString &name)
{
    if (!name.isEmpty())
        m_name = name;
}

CSADeviceInterface *CSADeviceInterface::followerAt(int index) const
{
    return index >= 0 && index < m_followers.size() ? m_followers.at(index) : nullptr;
}

int CSADeviceInterface::indexOfFollower(const CSADeviceInterface *device) const
{
    return m_followers.indexOf(const_cast<CSADeviceInterface *>(device));
}

void CSADeviceInterface::addFollower(CSADeviceInterface *device, int index)
{
    if (!device || device == this || m_followers.contains(device))
        return;
    if (index < 0 || index > m_followers.size())
        index = m_followers.size();
    m_followers.insert(index, device);
    device->setLeaderDevice(this);
    followersChanged();
}

void CSADeviceInterface::removeFollowerAt(int index)
{
    if (index < 0 || index >= m_followers.size())
        return;
    CSADeviceInterface *device = m_followers.at(index);
    device->setLeaderDevice(nullptr);
    m_followers.removeAt(index);
    followersChanged();
}

void CSADeviceInterface::removeFollower(CSADeviceInterface *device)
{
    if (!device || !m_followers.contains(device))
        return;
    m_followers.removeAll(device);
    device->setLeaderDevice(nullptr);
    followersChanged();
}

void CSADeviceInterface::getSettings(CSADeviceSettings &settings) const
{
    settings.name = m_name;
    settings.leader = m_leader;
    settings.followers = m_followers;
}

void CSADeviceInterface::applySettings(const CSADeviceSettings &settings, bool withFollowers)
{
    setName(settings.name);
    setLeaderDevice(settings.leader);
    // The comparison depends on order, so the same devices in another sequence also lead to a
    // rebuild. Each removal and each addition calls followersChanged() separately.
    if (withFollowers && m_followers != settings.followers) {
        for (int i = m_followers.size() - 1; i >= 0; --i)
            removeFollowerAt(i);
        for (CSADeviceInterface *device : settings.followers)
            addFollower(device, -1);
    }
}
