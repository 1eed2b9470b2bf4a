#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfig;
class CSAControllerDevice;
class CSADeviceInterface;

// Puts a controller into a configuration, at an index or as a follower of
// another device.
class AddConfigDeviceCommand : public QKvlUndoCommand
{
public:
    // A controller at the index of the configuration.
    AddConfigDeviceCommand(CSAControllerDevice *device, CSAConfig *config, int index, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);
    // A controller that follows another one; it releases its own followers.
    AddConfigDeviceCommand(CSAControllerDevice *device, CSADeviceInterface *leader, CSAConfig *config,
                           QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_index;
    CSAConfig *m_config;
    CSAControllerDevice *m_device;
    CSADeviceInterface *m_leader = nullptr;
};
