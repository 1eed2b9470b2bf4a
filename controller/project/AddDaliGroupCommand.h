#pragma once

#include "QKvlUndoCommand.h"

class CDaliGroup;
class CTrovaPro2Project;

// Puts a new DALI group into the project's group list (at the index; a
// negative index appends). Until the first redo, and again after an undo,
// the group belongs to the command, which deletes it when destroyed in that
// state.
class AddDaliGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddDaliGroupCommand(CDaliGroup *group, int index, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddDaliGroupCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    CTrovaPro2Project *m_project;
    CDaliGroup *m_group;
    int m_index;
    bool m_added = false;
};
