#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAVariable;

// Takes a stand-alone variable out; owns it while applied; undo puts it
// back at its position.
class RemoveVariableCommand : public QKvlUndoCommand
{
public:
    explicit RemoveVariableCommand(CSAVariable *variable, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveVariableCommand() override;

    void redo() override;
    void undo() override;

private:
    CSAVariable *m_variable;
    int m_index;
    bool m_applied = false;
};
