#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;
class CTimeLineArchi;
class CTimeLineBlockArchi;

// Puts a new block on a timeline. A block put on the last timeline of its
// scene brings one new empty timeline "Timeline" at the end, so that the
// scene always ends with an empty lane. The command holds the block and the
// new timeline, and deletes them with itself, while they are out of the
// scene: before the first redo and after undo. Undo also gives the timeline
// back the folded flag it had, so that a redo after it is the same as the
// first.
class AddBlockCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddBlockCommand(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block, QUndoCommand *parent = nullptr,
                    QObject *view = nullptr);
    ~AddBlockCommand() override;

    void redo() override;
    void undo() override;

    bool isDone() const { return m_done; }
    const QList<CTimeLineArchi *> &newTimeLines() const { return m_newTimeLines; }

private:
    CTimeLineArchi *m_timeLine;
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<CTimeLineArchi *> m_newTimeLines;
    CSceneArchi *m_scene;
    bool m_done = false;
    bool m_foldedBefore = true;
};
