#pragma once

#include "QKvlUndoCommand.h"

class CFixtureBeamSelectionsShowArchi;
class CShow;

// Puts a new named beam group into the current show's list at an index (a
// negative index: at the end of the list as it is when the command is
// made). The command holds the group, and deletes it with itself, while the
// show does not list it.
class AddTLBeamGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection, int index, QUndoCommand *parent = nullptr,
                          QObject *view = nullptr);
    ~AddTLBeamGroupCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    CFixtureBeamSelectionsShowArchi *m_selection;
    int m_index;
    bool m_added = false;
    CShow *m_show;
};
