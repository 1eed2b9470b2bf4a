/*
 * Detaches a device from its configuration and from its leader or followers, and links it again on
 * undo. The constructor records positions, links and the active state while they are still intact,
 * and both directions work from that record. Redo silences the device before unlinking it; undo
 * inserts and links it before waking it. Each direction holds a QTimerLocker for its whole run.
 */
#include "RemoveConfigDeviceCommand.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveConfigDeviceCommand::RemoveConfigDeviceCommand(CSADevice *device, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove device")));
    // Without a device the defaults stay (null links, indexes -1), and redo and undo only notify
    // the view.
    if (!device)
        return;
    m_config = device->owner();
    m_configIndex = m_config ? m_config->indexOfDevice(device) : -1;
    m_leader = device->leaderDevice();
    m_leaderIndex = m_leader ? m_leader->indexOfFollower(device) : -1;
    // A copy of the list, because redo unlinks the followers one by one, and walking the device's
    // live list while it shrinks would skip some.
    for (int i = 0; i < device->followerCount(); ++i)
        m_followers.append(device->followerAt(i));
    if (device->role() == CSADeviceInterface::ControllerRole)
        m_active = device->isActive();
}

void RemoveConfigDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigDeviceCommand::redo"));
    if (m_device) {
        // What it plays in the simulation stops at the next tick, no
        // entry following.
        auto *controller = dynamic_cast<CSAControllerDevice *>(m_device);
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        if (controller && manager) {
            for (CSAConfigScene *e : controller->playingEntries())
                manager->removePlayingScene(e, true);
        }
        // Done before refreshDevice, so that this refresh finds the device already inactive.
        if (m_device->role() == CSADeviceInterface::ControllerRole)
            m_device->setActive(false);
        ISAOutputRefresh::refreshDevice(m_device);
        if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
            m->removeDeviceFromConfig(m_config, m_device);
        // A device with a leader loses just that link and keeps its own followers; one without a
        // leader lets go of each recorded follower.
        if (m_leader) {
            m_leader->removeFollower(m_device);
        } else {
            for (CSADeviceInterface *f : qAsConst(m_followers))
                m_device->removeFollower(f);
        }
        // Its hardware, still plugged, is a device to import again.
        ISAOutputRefresh::refreshConfiguration();
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveConfigDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigDeviceCommand::undo"));
    if (m_device) {
        if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
            m->insertDeviceIntoConfig(m_config, m_device, m_configIndex);
        if (m_leader) {
            m_leader->addFollower(m_device, m_leaderIndex);
        } else {
            for (CSADeviceInterface *f : qAsConst(m_followers))
                m_device->addFollower(f, -1);
        }
        // The recorded state, not simply true: a controller that was inactive before the removal
        // stays inactive after undo.
        if (m_device->role() == CSADeviceInterface::ControllerRole)
            m_device->setActive(m_active);
        ISAOutputRefresh::refreshConfiguration();
        ISAOutputRefresh::refreshDevice(m_device);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
