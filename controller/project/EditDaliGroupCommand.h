#pragma once

#include "CDaliFixtureBeamSelections.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CDaliGroup;
class CSceneArchi;

// Gives a DALI group the gears of the new value's beams and its name; undo
// gives back the members and name it had at construction. The scenes whose
// DALI blocks send to the group drop their precomputed output either way.
class EditDaliGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditDaliGroupCommand(CDaliGroup *group, const CDaliFixtureBeamSelections &newValue,
                         QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    // The group's place in the project's list at construction (-1: none).
    int groupIndex() const { return m_index; }

private:
    void apply(const CDaliFixtureBeamSelections &value);

    CDaliGroup *m_group;
    int m_index = -1;
    QList<CSceneArchi *> m_scenes;
    CDaliFixtureBeamSelections m_newValue;
    CDaliFixtureBeamSelections m_oldValue;
};
