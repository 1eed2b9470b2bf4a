#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAControllerDevice;
class CSATouchDevice;

// Adds a touch panel under a controller; owns it while undone.
class AddTouchDeviceCommand : public QKvlUndoCommand
{
public:
    // Index -1: after the controller's followers.
    AddTouchDeviceCommand(CSATouchDevice *device, CSAControllerDevice *controller, int index, QUndoCommand *parent = nullptr,
          QObject *view = nullptr);
    ~AddTouchDeviceCommand() override;

    void redo() override;
    void undo() override;

private:
    bool m_owned = false;
    int m_index;
    CSATouchDevice *m_device;
    CSAControllerDevice *m_controller;
};
