#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CFixtureBeamSelectionsShowArchi;
class CSceneArchi;
class CShow;
class CTimeLineBlockArchi;

// Deletes a named beam group: it leaves the current show's list and every
// block of its area's timeline scenes that follows it keeps its beams but
// follows nothing; undo puts the group back at its former position and the
// blocks follow it again. While the group is out the command holds it and
// deletes it with itself.
class RemoveTLBeamGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit RemoveTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection, QUndoCommand *parent = nullptr,
                                      QObject *view = nullptr);
    ~RemoveTLBeamGroupCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    CFixtureBeamSelectionsShowArchi *m_selection;
    int m_index = -1;
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<CSceneArchi *> m_scenes;
    bool m_removed = false;
    CShow *m_show;
};
