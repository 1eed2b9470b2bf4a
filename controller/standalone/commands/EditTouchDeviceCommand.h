#pragma once

#include "QKvlUndoCommand.h"
#include "CSATouchDevice.h"

#include <QString>

// New settings of a touch panel.
class EditTouchDeviceCommand : public QKvlUndoCommand
{
public:
    EditTouchDeviceCommand(CSATouchDevice *device, CSATouchDeviceSettings settings, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSATouchDevice *m_device;
    CSATouchDeviceSettings m_old;
    CSATouchDeviceSettings m_new;
};
