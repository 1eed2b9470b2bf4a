/*
 * Puts timelines into a rack on redo and takes them out on undo. Each direction first keeps the
 * scene's place, then changes the rack, then reports the change, and m_owned turns over with it.
 * The destructor deletes timelines only while m_owned is true.
 */
#include "AddTimeLineCommand.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineArchi.h"
#include "QTimerLocker.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

AddTimeLineCommand::AddTimeLineCommand(const QList<CTimeLineArchi *> &timeLines, CRackForSceneWithTimeline *rack,
                                       int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_index(index)
    , m_rack(rack)
{
    // Each timeline is kept once, since the destructor deletes entry by entry.
    for (CTimeLineArchi *timeLine : timeLines) {
        if (timeLine && !m_timeLines.contains(timeLine))
            m_timeLines.append(timeLine);
    }
}

AddTimeLineCommand::~AddTimeLineCommand()
{
    if (!m_owned)
        return;
    // Last first; a timeline some rack lists is that rack's.
    for (int i = m_timeLines.size() - 1; i >= 0; --i) {
        CTimeLineArchi *timeLine = m_timeLines.at(i);
        // Asked even though m_owned is true, because a timeline may be in the rack without this
        // command's redo. Without a rack every timeline is deleted.
        if (!m_rack || m_rack->indexOfTimeLine(timeLine) < 0)
            delete timeLine;
    }
}

void AddTimeLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddTimeLineCommand::redo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    if (m_rack) {
        SceneEditRefresh::insertAt(m_rack, m_timeLines, m_index);
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_owned = false;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTimeLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddTimeLineCommand::undo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    if (m_rack) {
        for (CTimeLineArchi *timeLine : qAsConst(m_timeLines))
            m_rack->removeTimeLine(timeLine);
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_owned = true;
        // A list of derived pointers does not convert to a list of base pointers, so a new list is
        // built from the range.
        ScenePropertiesDock::clearIfShownOnTimeLines(
            QList<CTimeLine *>(m_timeLines.cbegin(), m_timeLines.cend()));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
