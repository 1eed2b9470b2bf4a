#pragma once

#include "QKvlUndoCommand.h"
#include "CSAVariable.h"

#include <QString>

// New settings of a stand-alone variable.
class EditVariableCommand : public QKvlUndoCommand
{
public:
    EditVariableCommand(CSAVariable *variable, const CSAVariableSettings &settings, QUndoCommand *parent = nullptr,
                        QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSAVariable *m_variable;
    CSAVariableSettings m_old;
    CSAVariableSettings m_new;
};
