/*
 * Puts a controller into a configuration in one of two forms, chosen in redo() and undo() by
 * whether m_leader is set. Without a leader the stored index is a place in the configuration; with
 * one it is a place among the leader's followers. Both directions refresh the configuration's
 * output before the view is told.
 */
#include "AddConfigDeviceCommand.h"

#include "CSAControllerDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddConfigDeviceCommand::AddConfigDeviceCommand(CSAControllerDevice *device, CSAConfig *config, int index,
                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_index(index), m_config(config), m_device(device)
{
    setText(QtKvlWord::tr(QStringLiteral("Add device")));
}

// The follower index is fixed here, so a later redo uses the same place again: a leader with 2
// followers gives index 2, right behind them. A null leader leaves -1, and redo() then takes the
// plain path with that index.
AddConfigDeviceCommand::AddConfigDeviceCommand(CSAControllerDevice *device, CSADeviceInterface *leader,
                                               CSAConfig *config, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_index(leader ? leader->followerCount() : -1), m_config(config),
      m_device(device), m_leader(leader)
{
    setText(QtKvlWord::tr(QStringLiteral("Add follower device")));
    if (m_device)
        m_device->setLeaderDevice(leader);
}

void AddConfigDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddConfigDeviceCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        if (m_leader) {
            m_leader->addFollower(m_device, m_index);
            // m_index counts followers in this form, so it must not be used as a configuration
            // index; -1 is passed instead.
            m->insertDeviceIntoConfig(m_config, m_device, -1);
        } else {
            m->insertDeviceIntoConfig(m_config, m_device, m_index);
        }
    }
    ISAOutputRefresh::refreshConfiguration();
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddConfigDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddConfigDeviceCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->removeDeviceFromConfig(m_config, m_device);
    if (m_leader)
        m_leader->removeFollower(m_device);
    ISAOutputRefresh::refreshConfiguration();
    emit updateView();
    QKvlUndoCommand::undo();
}
