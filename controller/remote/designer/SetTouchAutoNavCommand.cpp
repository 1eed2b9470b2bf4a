/*
 * Writes one of two remembered pairs of type and position to a touch device: the new pair on redo,
 * the old one on undo. The old pair is read from the device in the constructor, so the command
 * must be built before those settings change.
 */
#include "SetTouchAutoNavCommand.h"

#include "CSATouchDevice.h"
#include "QTimerLocker.h"

SetTouchAutoNavCommand::SetTouchAutoNavCommand(CSATouchDevice *device, int type, int align, QObject *view,
                                               QUndoCommand *parent)
    : QKvlUndoCommand(view, parent), m_device(device), m_newType(type), m_newAlign(align),
      m_oldType(device->autoNavType()), m_oldAlign(device->autoNavAlign())
{
}

void SetTouchAutoNavCommand::apply(int type, int align)
{
    CSATouchDeviceSettings settings;
    // Starts from the device's current settings, so that only the two fields set below differ when
    // the record is applied.
    m_device->getSettings(settings);
    settings.autoNavType = type;
    settings.autoNavAlign = align;
    m_device->applySettings(settings);
}

void SetTouchAutoNavCommand::redo()
{
    QTimerLocker lock(QStringLiteral("SetTouchAutoNavCommand::redo"));
    apply(m_newType, m_newAlign);
    emit updateView();
    QKvlUndoCommand::redo();
}

void SetTouchAutoNavCommand::undo()
{
    QTimerLocker lock(QStringLiteral("SetTouchAutoNavCommand::undo"));
    apply(m_oldType, m_oldAlign);
    emit updateView();
    QKvlUndoCommand::undo();
}
