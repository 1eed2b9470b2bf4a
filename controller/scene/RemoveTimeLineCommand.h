#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CRackForSceneWithTimeline;
class CTimeLineArchi;

// Takes timelines (with their blocks) out of a scene's timeline rack; undo
// puts each back at its former index. While they are out the command holds
// them and deletes them with itself. Timelines the rack does not list are
// left alone.
class RemoveTimeLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveTimeLineCommand(const QList<CTimeLineArchi *> &timeLines, CRackForSceneWithTimeline *rack,
                          QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveTimeLineCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    bool m_removed = false;
    CRackForSceneWithTimeline *m_rack;
    QList<CTimeLineArchi *> m_timeLines;
    QList<int> m_formerIndices;
};
