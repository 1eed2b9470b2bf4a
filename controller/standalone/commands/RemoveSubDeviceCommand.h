#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSADeviceInterface;
class CSASubDevice;

// Takes a network node from its leader; owns it while applied. Every run
// rebuilds the outputs of all devices, which routed the node's ports.
class RemoveSubDeviceCommand : public QKvlUndoCommand
{
public:
    explicit RemoveSubDeviceCommand(CSASubDevice *device, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveSubDeviceCommand() override;

    void redo() override;
    void undo() override;

private:
    bool m_owned = false;
    CSASubDevice *m_device;
    CSADeviceInterface *m_leader = nullptr;
    int m_index = -1;
};
