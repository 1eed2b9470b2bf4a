#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAControllerDevice;
class CSASubDevice;

// Adds a network node under a controller; owns it while undone. Every
// run rebuilds the outputs of all devices.
class AddSubDeviceCommand : public QKvlUndoCommand
{
public:
    // Index -1: after the controller's followers.
    AddSubDeviceCommand(CSASubDevice *device, CSAControllerDevice *controller, int index, QUndoCommand *parent = nullptr,
          QObject *view = nullptr);
    ~AddSubDeviceCommand() override;

    void redo() override;
    void undo() override;

private:
    bool m_owned = false;
    int m_index;
    CSASubDevice *m_device;
    CSAControllerDevice *m_controller;
};
