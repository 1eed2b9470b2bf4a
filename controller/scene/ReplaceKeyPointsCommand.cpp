/*
 * Replaces the key points of an automation sub-line by clearing it and inserting copies from a
 * stored list. The constructor copies the present points, and redo and undo both go through apply
 * with the new or the old list. The static add and remove methods carry out the single edits and
 * refresh the block, timeline and scene after each, so they also work without a command object.
 */
#include "ReplaceKeyPointsCommand.h"

#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {

// Climbs from the sub-line to its block, timeline and scene and stops at the first level that is
// missing, so a block without a timeline still gets its cache invalidated.
void replaceKeyPointsRefresh(CTimeLineAutomationArchi *subLine)
{
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(subLine->owner());
    if (!block)
        return;
    block->invalidateAutomationCache();
    auto *timeLine = dynamic_cast<CTimeLineArchi *>(block->timeLine());
    if (!timeLine)
        return;
    // The timeline goes first because the scene builds its list from the key times cached in its
    // timelines.
    timeLine->keyTimes();
    if (CSceneArchi *scene = timeLine->scene()) {
        scene->updateKeyTimes(false);
        // The precomputed steps no longer match the scene.
        scene->removeOutputFile();
    }
}

} // namespace

ReplaceKeyPointsCommand::ReplaceKeyPointsCommand(CTimeLineAutomationArchi *subLine,
                                                 const QList<CTimeLineKeyPoint> &newKeyPoints, QUndoCommand *parent,
                                                 QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_subLine(subLine)
    , m_newKeyPoints(newKeyPoints)
{
    if (m_subLine) {
        // Values are copied, not pointers, because apply removes the points from the sub-line.
        for (const CTimeLineKeyPoint *keyPoint : m_subLine->keyPoints())
            m_oldKeyPoints.append(*keyPoint);
    }
    setText(QtKvlWord::tr(QStringLiteral("Replace key point"), 0, -1, false));
}

int ReplaceKeyPointsCommand::addKeyPoint(CTimeLineAutomationArchi *subLine, const CTimeLineKeyPoint &keyPoint)
{
    if (!subLine)
        return -1;
    const int index = subLine->insertKeyPoint(keyPoint);
    replaceKeyPointsRefresh(subLine);
    return index;
}

void ReplaceKeyPointsCommand::removeKeyPoint(CTimeLineAutomationArchi *subLine, int index)
{
    if (!subLine)
        return;
    subLine->removeKeyPoint(index);
    replaceKeyPointsRefresh(subLine);
}

void ReplaceKeyPointsCommand::apply(const QList<CTimeLineKeyPoint> &keyPoints)
{
    if (!m_subLine)
        return;
    // Removing index 0 moves the rest down, so the loop ends when the count reaches zero.
    while (m_subLine->getNumberOfKeyPoints() > 0)
        removeKeyPoint(m_subLine, 0);
    // Points at the same position keep their list order, since each insertion goes after its
    // equals. Replacing 3 points by 2 runs 3 removals and 2 insertions, each with its own refresh.
    for (const CTimeLineKeyPoint &keyPoint : keyPoints)
        addKeyPoint(m_subLine, keyPoint);
}

void ReplaceKeyPointsCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ReplaceKeyPointsCommand::redo"));
    apply(m_newKeyPoints);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ReplaceKeyPointsCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ReplaceKeyPointsCommand::undo"));
    apply(m_oldKeyPoints);
    emit updateView();
    QKvlUndoCommand::undo();
}

bool ReplaceKeyPointsCommand::mergeWith(const QUndoCommand *)
{
    // Every key-point edit stays its own step in the history.
    return false;
}
