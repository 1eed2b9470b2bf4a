#pragma once

#include "QKvlUndoCommand.h"
#include "CSADeviceUniverse.h"

#include <QString>

// New settings of a port; the outputs of all devices are rebuilt.
class EditConfigUniverseCommand : public QKvlUndoCommand
{
public:
    EditConfigUniverseCommand(CSADeviceUniverse *universe, CSADeviceUniverseSettings settings,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSADeviceUniverse *m_universe;
    CSADeviceUniverseSettings m_old;
    CSADeviceUniverseSettings m_new;
};
