/*
 * Adds a touch panel to a controller's followers and removes it on undo, working on the controller
 * directly. Unlike a command that changes outputs, it requests no output refresh and just has the
 * view updated.
 */
#include "AddTouchDeviceCommand.h"

#include "CSAControllerDevice.h"
#include "CSATouchDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

// A negative index is resolved once, to the current follower count: with 2 followers, -1 is stored
// as 2, and a redo after an undo asks for place 2 again.
AddTouchDeviceCommand::AddTouchDeviceCommand(CSATouchDevice *device, CSAControllerDevice *controller, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_index(index < 0 && controller ? controller->followerCount() : index),
      m_device(device), m_controller(controller)
{
    setText(QtKvlWord::tr(QStringLiteral("Add Plexa Touch view")));
}

AddTouchDeviceCommand::~AddTouchDeviceCommand()
{
    if (m_owned)
        delete m_device;
}

void AddTouchDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddTouchDeviceCommand::redo"));
    if (m_controller)
        m_controller->addFollower(m_device, m_index);
    m_owned = false;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTouchDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddTouchDeviceCommand::undo"));
    if (m_controller)
        m_controller->removeFollower(m_device);
    m_owned = true;
    emit updateView();
    QKvlUndoCommand::undo();
}
