#pragma once

#include "QKvlUndoCommand.h"
#include "CSAControllerDevice.h"

#include <QString>

// Applies new settings to a controller or another device (followers
// included) and refreshes the outputs of its hardware.
class EditConfigDeviceCommand : public QKvlUndoCommand
{
public:
    EditConfigDeviceCommand(CSAControllerDevice *controller, const CSAControllerDeviceSettings &settings,
                            QUndoCommand *parent = nullptr, QObject *view = nullptr);
    EditConfigDeviceCommand(CSADevice *device, const CSADeviceSettings &settings, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(bool useNew);

    CSADevice *m_device;
    bool m_controllerForm;
    CSAControllerDeviceSettings m_oldController;
    CSAControllerDeviceSettings m_newController;
    CSADeviceSettings m_oldDevice;
    CSADeviceSettings m_newDevice;
};
