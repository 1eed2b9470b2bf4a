/*
 * Moves timelines within a scene's rack and adds an empty spare when a timeline with blocks would
 * end up last. The spare is made at most once, in the constructor or in a redo, and later redos
 * insert the same object again. The undone flag tells the destructor who holds it.
 */
#include "MoveTimeLineCommand.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineArchi.h"
#include "QTimerLocker.h"
#include "SceneEditRefresh.h"

namespace {

bool moveTimeLineLastHoldsBlocks(const CRackForSceneWithTimeline *rack)
{
    // An empty rack counts as not holding blocks, so it gets no spare.
    const int n = rack->getNumberOfTimeLines();
    return n > 0 && rack->getTimeLine(n - 1)->getNumberOfBlocks() > 0;
}

CTimeLineArchi *moveTimeLineSpare()
{
    return new CTimeLineArchi(nullptr, QStringLiteral("Timeline"));
}

} // namespace

MoveTimeLineCommand::MoveTimeLineCommand(const QList<CTimeLineArchi *> &timeLines, CRackForSceneWithTimeline *rack,
                                         int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_index(index)
    , m_rack(rack)
{
    if (!m_rack)
        return;
    // Only timelines of the rack move.
    SceneEditRefresh::collect(m_rack, timeLines, m_timeLines, m_formerIndices);
    const int n = m_rack->getNumberOfTimeLines();
    if (n > 0 && m_timeLines.contains(dynamic_cast<CTimeLineArchi *>(m_rack->getTimeLine(n - 1)))
        && moveTimeLineLastHoldsBlocks(m_rack))
        m_spare = moveTimeLineSpare();
}

MoveTimeLineCommand::~MoveTimeLineCommand()
{
    // The flag starts true, so a spare made for a command that was never done is deleted too. The
    // index check keeps a timeline that the rack holds from being deleted.
    if (m_undone && m_spare && (!m_rack || m_rack->indexOfTimeLine(m_spare) < 0))
        delete m_spare;
}

void MoveTimeLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("MoveTimeLineCommand::redo"));
    if (m_rack) {
        SceneEditRefresh::insertAt(m_rack, m_timeLines, m_index);
        // Tested after the move, since the move decides which timeline is last: with A holding
        // blocks and B empty, moving B to the start leaves A at the end.
        if (!m_spare && moveTimeLineLastHoldsBlocks(m_rack))
            m_spare = moveTimeLineSpare();
        if (m_spare) {
            int position = -1;
            m_rack->insertTimeLine(m_spare, position);
        }
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_undone = false;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveTimeLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("MoveTimeLineCommand::undo"));
    if (m_rack) {
        SceneEditRefresh::putBack(m_rack, m_timeLines, m_formerIndices);
        // The spare only leaves the rack here; the pointer is kept for the next redo or the
        // destructor.
        if (m_spare)
            m_rack->removeTimeLine(m_spare);
        SceneEditRefresh::timeLinesChanged(m_rack);
        m_undone = true;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
