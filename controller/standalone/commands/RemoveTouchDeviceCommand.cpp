/*
 * Unlinks a touch panel from its leader and links it back at the index it had, with the panel
 * belonging to the command in between. No output refresh is involved; the view is notified once
 * the link has changed.
 */
#include "RemoveTouchDeviceCommand.h"

#include "CSATouchDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveTouchDeviceCommand::RemoveTouchDeviceCommand(CSATouchDevice *device, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove Plexa Touch view")));
    m_leader = device ? device->leaderDevice() : nullptr;
    m_index = m_leader ? m_leader->indexOfFollower(device) : -1;
}

RemoveTouchDeviceCommand::~RemoveTouchDeviceCommand()
{
    // True after redo and false again after undo, so a panel that is linked to its leader is not
    // deleted with the command.
    if (m_owned)
        delete m_device;
}

void RemoveTouchDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchDeviceCommand::redo"));
    if (m_leader)
        m_leader->removeFollower(m_device);
    m_owned = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTouchDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveTouchDeviceCommand::undo"));
    if (m_leader)
        m_leader->addFollower(m_device, m_index);
    m_owned = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
