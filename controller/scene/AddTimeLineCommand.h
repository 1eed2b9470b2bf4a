#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CRackForSceneWithTimeline;
class CTimeLineArchi;

// Puts timelines into a scene's timeline rack at an index: in list order from
// that index, or appended one by one (ending in reverse list order) for a
// negative index. The command holds the timelines, and deletes them with
// itself, while the rack does not list them: before the first redo and
// after undo.
class AddTimeLineCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddTimeLineCommand(const QList<CTimeLineArchi *> &timeLines, CRackForSceneWithTimeline *rack, int index,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddTimeLineCommand() override;

    void redo() override;
    void undo() override;

    bool ownsTimeLines() const { return m_owned; }

private:
    bool m_owned = true;
    int m_index;
    CRackForSceneWithTimeline *m_rack;
    QList<CTimeLineArchi *> m_timeLines;
};
