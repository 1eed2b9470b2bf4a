#pragma once

#include "CFixtureBeamSelectionsShowArchi.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;
class CTimeLineBlockArchi;

// Gives a named beam group new beams and a new name. The blocks of its
// area's timeline scenes that follow the group take its new beams and those
// scenes drop their precomputed steps; undo gives back the beams and the
// name the group had when the command was made.
class EditTLBeamGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection, const CFixtureBeamSelectionsShowArchi &value,
                           QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditTLBeamGroupCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(const CFixtureBeamSelectionsShowArchi &from, const CFixtureBeamSelectionsShowArchi &to);

    CFixtureBeamSelectionsShowArchi *m_selection;
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<CSceneArchi *> m_scenes;
    CFixtureBeamSelectionsShowArchi m_newValue;
    CFixtureBeamSelectionsShowArchi m_oldValue;
};
