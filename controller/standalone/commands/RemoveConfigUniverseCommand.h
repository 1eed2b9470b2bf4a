#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSADevice;
class CSADeviceUniverse;

// Takes a port from a device; owns it while applied; undo puts it back
// at its index.
class RemoveConfigUniverseCommand : public QKvlUndoCommand
{
public:
    RemoveConfigUniverseCommand(CSADevice *device, CSADeviceUniverse *universe, QUndoCommand *parent = nullptr,
                                QObject *view = nullptr);
    ~RemoveConfigUniverseCommand() override;

    void redo() override;
    void undo() override;

private:
    bool m_owned = false;
    CSADevice *m_device;
    CSADeviceUniverse *m_universe;
    int m_index;
};
