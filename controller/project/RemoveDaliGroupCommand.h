#pragma once

#include "QKvlUndoCommand.h"
#include "sDaliTarget.h"

#include <QList>

class CDaliGroup;
class CSceneArchi;
class CTimeLineBlockArchi;
class CTrovaPro2Project;

// Takes a DALI group out of the project and its group targets out of every
// DALI block that sends to it. Undo puts the group back at its former place
// in the project's list and gives every such block the target list it had
// at construction. While the removal stands the group belongs to the
// command, which deletes it when destroyed in that state.
class RemoveDaliGroupCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit RemoveDaliGroupCommand(CDaliGroup *group, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveDaliGroupCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    CTrovaPro2Project *m_project;
    CDaliGroup *m_group;
    int m_index = -1;
    // Once per group target naming the group.
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<CSceneArchi *> m_scenes;
    // Each affected block once, with its target list at construction.
    QList<CTimeLineBlockArchi *> m_savedBlocks;
    QList<QList<sDaliTarget>> m_savedTargets;
    bool m_removed = false;
};
