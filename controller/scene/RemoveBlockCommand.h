#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CRackForSceneWithTimeline;
class CTimeLine;
class CTimeLineBlockArchi;

// Takes blocks off their timelines; a timeline left without blocks folds
// (and stays folded on undo). Undo puts every block back on the timeline it
// came from. While the blocks are out the command holds them and deletes
// them with itself; blocks that lie on no timeline are left alone.
class RemoveBlockCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    explicit RemoveBlockCommand(CTimeLineBlockArchi *block, QUndoCommand *parent = nullptr,
                                QObject *view = nullptr);
    explicit RemoveBlockCommand(const QList<CTimeLineBlockArchi *> &blocks, QUndoCommand *parent = nullptr,
                                QObject *view = nullptr);
    ~RemoveBlockCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    void refresh();

    bool m_removed = false;
    CRackForSceneWithTimeline *m_rack = nullptr;
    QList<CTimeLine *> m_timeLines;
    QList<CTimeLineBlockArchi *> m_blocks;
};
