#pragma once

#include "QKvlUndoCommand.h"

// A step of many commands (a large duplicate, split over several add
// commands) refreshes its view once, not after each command: the commands
// are made without the view, and this command, placed last in the step, asks
// the view to refresh when the step is redone (Last) or, placed first, when
// it is undone (First) - each the last command the stack runs. It changes
// nothing itself. The push's own redo asks nothing: the editor that makes
// the step refreshes when it is done.
class RefreshViewCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    enum Place { First, Last };
    RefreshViewCommand(Place place, QObject *view, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

private:
    Place m_place;
    bool m_pushed = false;
};
