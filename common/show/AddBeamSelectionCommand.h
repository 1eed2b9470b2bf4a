#pragma once

#include "QKvlUndoCommand.h"

class CFixtureBeamSelectionsShowArchi;
class CShow;

// Adds a named beam selection to the current show. The command owns the
// selection while the show does not hold it (before the first redo and after
// undo) and deletes it then.
class AddBeamSelectionCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // position: negative means after the last named selection.
    AddBeamSelectionCommand(CFixtureBeamSelectionsShowArchi *selection, int position,
                            QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddBeamSelectionCommand() override;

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
