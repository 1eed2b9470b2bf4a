#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSADeviceInterface;
class CSATouchDevice;

// Takes a touch panel from its leader; owns it while applied.
class RemoveTouchDeviceCommand : public QKvlUndoCommand
{
public:
    explicit RemoveTouchDeviceCommand(CSATouchDevice *device, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveTouchDeviceCommand() override;

    void redo() override;
    void undo() override;

private:
    bool m_owned = false;
    CSATouchDevice *m_device;
    CSADeviceInterface *m_leader = nullptr;
    int m_index = -1;
};
