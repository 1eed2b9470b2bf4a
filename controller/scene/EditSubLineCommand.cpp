/*
 * Brings a sub-line's flags to a recorded state, the new one for redo and the old one for undo,
 * through one shared apply. When the sub-line belongs to a block, its timeline is unfolded and the
 * block's automation cache and the scene's output are dropped.
 */
#include "EditSubLineCommand.h"

#include "CTimeLine.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

EditSubLineCommand::EditSubLineCommand(CTimeLineAutomationArchi *subLine, const CTimeLineAutomationState &oldState,
                                       const CTimeLineAutomationState &newState, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_subLine(subLine)
    , m_oldState(oldState)
    , m_newState(newState)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit subline"), 0, -1, false));
}

void EditSubLineCommand::apply(const CTimeLineAutomationState &state)
{
    // A null sub-line changes nothing, though redo and undo still signal the view.
    if (!m_subLine)
        return;
    if (state.muted != m_subLine->isMuted())
        m_subLine->setMuted(state.muted);
    if (state.locked != m_subLine->isLocked())
        m_subLine->setLocked(state.locked);
    if (state.linkPoints != m_subLine->linkPoints())
        m_subLine->setLinkPoints(state.linkPoints);
    // An owner of another kind gets the flags alone.
    if (auto *block = dynamic_cast<CTimeLineBlockArchi *>(m_subLine->owner())) {
        if (block->timeLine())
            block->timeLine()->setFolded(false);
        // Runs after the flags are set and even when none of them differed, so the next use works
        // from the new state.
        block->invalidateAutomationCache();
        // The precomputed steps no longer match the scene.
        SceneEditRefresh::discardOutput(SceneEditRefresh::sceneOf(block->timeLine()));
    }
}

void EditSubLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditSubLineCommand::redo"));
    apply(m_newState);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditSubLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditSubLineCommand::undo"));
    apply(m_oldState);
    emit updateView();
    QKvlUndoCommand::undo();
}
