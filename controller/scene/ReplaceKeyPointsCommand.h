#pragma once

#include "CTimeLineKeyPoint.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CTimeLineAutomationArchi;

// Swaps the whole key-point list of a sub-line. The command keeps copies of
// the key points only; never merges with another command.
class ReplaceKeyPointsCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ReplaceKeyPointsCommand(CTimeLineAutomationArchi *subLine, const QList<CTimeLineKeyPoint> &newKeyPoints,
                            QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;

    // Inserts a copy after the key points at the same position, then
    // refreshes the block's automation cache and the key times of its
    // timeline and scene. The index it took; -1 without a sub-line.
    static int addKeyPoint(CTimeLineAutomationArchi *subLine, const CTimeLineKeyPoint &keyPoint);
    // Indices outside the list remove nothing; refreshes as addKeyPoint.
    static void removeKeyPoint(CTimeLineAutomationArchi *subLine, int index);

private:
    void apply(const QList<CTimeLineKeyPoint> &keyPoints);

    CTimeLineAutomationArchi *m_subLine;
    QList<CTimeLineKeyPoint> m_oldKeyPoints;
    QList<CTimeLineKeyPoint> m_newKeyPoints;
};
