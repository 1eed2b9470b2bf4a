#pragma once

#include "QKvlUndoCommand.h"

class CArea;
class CShowArchi;

// "Add zone": appends a new zone to the project. Until the first redo, and
// again after an undo, the zone belongs to the command, which deletes it when
// destroyed in that state.
class AddAreaCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddAreaCommand(CShowArchi *project, CArea *area, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddAreaCommand() override;

    void redo() override;
    void undo() override;

    CArea *area() const { return m_area; }

private:
    CShowArchi *m_project;
    CArea *m_area;
    bool m_added = false;
};
