#pragma once

#include "QKvlUndoCommand.h"

class CFixtureBeamSelectionsShowArchi;
class CShow;

// Takes a named beam selection out of the current show; undo puts it back
// where it was (at the end when it was not in the show). The command owns the
// selection while it is out and deletes it then.
class RemoveBeamSelectionCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection, QUndoCommand *parent = nullptr,
                               QObject *view = nullptr);
    ~RemoveBeamSelectionCommand() override;

    void redo() override;
    void undo() override;

    int position() const { return m_position; }
    bool ownsSelection() const { return m_ownsSelection; }

private:
    bool m_ownsSelection = false;
    int m_position;
    CFixtureBeamSelectionsShowArchi *m_selection;
    CShow *m_show;
};
