/*
 * Unlinks a network node from its leader and links it again at its old index, with ownership
 * moving to the command and back. The leader and index are read on construction, as the node is
 * still linked then. Outputs are refreshed after the link has changed, in both directions.
 */
#include "RemoveSubDeviceCommand.h"

#include "CSASubDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveSubDeviceCommand::RemoveSubDeviceCommand(CSASubDevice *device, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove sub-device")));
    // A null device gives no leader and index -1, and redo and undo then touch no link.
    m_leader = device ? device->leaderDevice() : nullptr;
    m_index = m_leader ? m_leader->indexOfFollower(device) : -1;
}

RemoveSubDeviceCommand::~RemoveSubDeviceCommand()
{
    if (m_owned)
        delete m_device;
}

void RemoveSubDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveSubDeviceCommand::redo"));
    if (m_leader)
        m_leader->removeFollower(m_device);
    m_owned = true;
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveSubDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveSubDeviceCommand::undo"));
    if (m_leader)
        m_leader->addFollower(m_device, m_index);
    m_owned = false;
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::undo();
}
