/*
 * Takes timelines out of a scene's rack and returns them to their former indices on undo. Both
 * directions fold the play position first, then change the rack, adjust the media count and
 * refresh the scene, which also drops its step file. m_removed records which side holds the
 * timelines.
 */
#include "RemoveTimeLineCommand.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineArchi.h"
#include "QTimerLocker.h"
#include "ScenePropertiesDock.h"
#include "SceneEditRefresh.h"

RemoveTimeLineCommand::RemoveTimeLineCommand(const QList<CTimeLineArchi *> &timeLines,
                                             CRackForSceneWithTimeline *rack, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
{
    SceneEditRefresh::collect(m_rack, timeLines, m_timeLines, m_formerIndices);
}

RemoveTimeLineCommand::~RemoveTimeLineCommand()
{
    if (!m_removed)
        return;
    for (CTimeLineArchi *timeLine : qAsConst(m_timeLines)) {
        // Only timelines still out of the rack are deleted; one that the rack lists again belongs
        // there.
        if (m_rack->indexOfTimeLine(timeLine) < 0)
            delete timeLine;
    }
}

void RemoveTimeLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveTimeLineCommand::redo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    if (m_rack) {
        for (CTimeLineArchi *timeLine : qAsConst(m_timeLines)) {
            m_rack->removeTimeLine(timeLine);
            // Done per timeline, since a walk over the scene's timelines no longer reaches one
            // that has left the rack.
            SceneEditRefresh::setMediaCounted(timeLine, false);
        }
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_removed = true;
        // The dock may show a removed timeline or one of its blocks, which the destructor can
        // delete later, so it has to let go of it now.
        ScenePropertiesDock::clearIfShownOnTimeLines(
            QList<CTimeLine *>(m_timeLines.cbegin(), m_timeLines.cend()));
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTimeLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveTimeLineCommand::undo"));
    SceneEditRefresh::keepPlace(SceneEditRefresh::sceneOf(m_rack));
    if (m_rack) {
        SceneEditRefresh::putBack(m_rack, m_timeLines, m_formerIndices);
        for (CTimeLineArchi *timeLine : qAsConst(m_timeLines))
            SceneEditRefresh::setMediaCounted(timeLine, true);
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_removed = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
