#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CRackForSceneWithTimeline;
class CTimeLineArchi;

// Moves timelines of a scene's timeline rack to a target index (in list
// order from there); undo puts each back at its former index. When the rack
// would end with a timeline holding blocks, a spare empty timeline
// "Timeline" goes at the end, so that the scene keeps an empty lane; the
// command deletes the spare while it is out of the rack.
class MoveTimeLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    MoveTimeLineCommand(const QList<CTimeLineArchi *> &timeLines, CRackForSceneWithTimeline *rack, int index,
                        QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~MoveTimeLineCommand() override;

    void redo() override;
    void undo() override;

    CTimeLineArchi *spareTimeLine() const { return m_spare; }

private:
    bool m_undone = true;
    int m_index;
    CRackForSceneWithTimeline *m_rack;
    QList<CTimeLineArchi *> m_timeLines;
    QList<int> m_formerIndices;
    CTimeLineArchi *m_spare = nullptr;
};
