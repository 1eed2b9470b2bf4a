/*
 * Hangs a sub-device under a controller as a follower and takes it off on undo, calling the
 * controller directly instead of going through the stand-alone manager. The output refresh follows
 * the change of the follower list, so it works on the new state.
 */
#include "AddSubDeviceCommand.h"

#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

// A negative index becomes the follower count of this moment: with 4 followers, -1 is stored as 4
// and reused by later redos.
AddSubDeviceCommand::AddSubDeviceCommand(CSASubDevice *device, CSAControllerDevice *controller, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_index(index < 0 && controller ? controller->followerCount() : index),
      m_device(device), m_controller(controller)
{
    setText(QtKvlWord::tr(QStringLiteral("Add sub-device")));
}

AddSubDeviceCommand::~AddSubDeviceCommand()
{
    if (m_owned)
        delete m_device;
}

void AddSubDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddSubDeviceCommand::redo"));
    if (m_controller)
        m_controller->addFollower(m_device, m_index);
    m_owned = false;
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddSubDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddSubDeviceCommand::undo"));
    if (m_controller)
        m_controller->removeFollower(m_device);
    m_owned = true;
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::undo();
}
