#pragma once

#include "QKvlUndoCommand.h"
#include "sDaliCommand.h"

// Gives a command entry of a DALI action a new value (command, parameters
// and text). Holds value copies only.
class EditDaliCommandCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditDaliCommandCommand(sDaliCommand *entry, const sDaliCommand &newValue, QUndoCommand *parent = nullptr,
                           QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    sDaliCommand *m_entry;
    sDaliCommand m_oldValue;
    sDaliCommand m_newValue;
};
