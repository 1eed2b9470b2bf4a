#pragma once

#include "QKvlUndoCommand.h"

class CSAVariable;

// Puts a new stand-alone variable into the stand-alone manager's list. The
// variable belongs to the command until the first redo and again after
// undo; the command deletes it only in that state.
class AddVariableCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // index: negative appends.
    AddVariableCommand(CSAVariable *variable, int index, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddVariableCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    CSAVariable *m_variable;
    int m_index;
    bool m_added = false;
};
