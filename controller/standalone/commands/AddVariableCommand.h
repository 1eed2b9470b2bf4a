#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAVariable;

// Adds a stand-alone variable; owns it while undone.
class AddVariableCommand : public QKvlUndoCommand
{
public:
    AddVariableCommand(CSAVariable *variable, int index, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddVariableCommand() override;

    void redo() override;
    void undo() override;

private:
    CSAVariable *m_variable;
    int m_index;
    bool m_applied = false;
};
