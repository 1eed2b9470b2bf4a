#include "EditTouchDeviceCommand.h"

#include "CTouchControl.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditTouchDeviceCommand::EditTouchDeviceCommand(CSATouchDevice *device, CSATouchDeviceSettings settings,
                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device), m_new(std::move(settings))
{
    setText(QtKvlWord::tr(QStringLiteral("Edit Plexa Touch view")));
    if (device)
        device->getSettings(m_old);
    // Connected apps get the description again after the edit.
    CTouchControl::connectToRemote(this, SIGNAL(updateView()), SLOT(onReinitRemoteControls()));
}

void EditTouchDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditTouchDeviceCommand::redo"));
    if (m_device)
        m_device->applySettings(m_new);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTouchDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditTouchDeviceCommand::undo"));
    if (m_device)
        m_device->applySettings(m_old);
    emit updateView();
    QKvlUndoCommand::undo();
}
