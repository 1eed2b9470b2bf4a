/*
 * Declares the undoable step that adds one or several ports to a device and reuses the same
 * objects for each undo and redo.
 */
#pragma once

#include "QKvlUndoCommand.h"
#include <QList>

#include <QString>

class CSADevice;
class CSADeviceUniverse;

// Appends ports to a device; owns them while undone.
class AddConfigUniverseCommand : public QKvlUndoCommand
{
public:
    AddConfigUniverseCommand(CSADevice *device, QList<CSADeviceUniverse *> universes, QUndoCommand *parent = nullptr,
                             QObject *view = nullptr);
    AddConfigUniverseCommand(CSADevice *device, CSADeviceUniverse *universe, QUndoCommand *parent = nullptr,
                             QObject *view = nullptr);
    ~AddConfigUniverseCommand() override;

    void redo() override;
    void undo() override;

private:
    // Set by undo() and cleared by redo(); while true, the destructor deletes the universes.
    bool m_owned = false;
    CSADevice *m_device;
    QList<CSADeviceUniverse *> m_universes;
};
