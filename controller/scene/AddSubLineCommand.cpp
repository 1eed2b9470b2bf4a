/*
 * Keeps the view and the ownership flag in step with a sub-line's addition, without touching the
 * block's list itself. Redo and undo both unfold the timeline and discard the scene's precomputed
 * output; they differ only in the value they give m_added.
 */
#include "AddSubLineCommand.h"

#include "CTimeLine.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

namespace {

// Compares by pointer; a null block lists nothing, so the sub-line then counts as unlisted.
bool addSubLineBlockLists(const CTimeLineBlockArchi *block, const CTimeLineAutomationArchi *subLine)
{
    if (!block)
        return false;
    for (int i = 0; i < block->getNumberOfAutomations(); ++i) {
        if (block->getAutomationAt(i) == subLine)
            return true;
    }
    return false;
}

} // namespace

AddSubLineCommand::AddSubLineCommand(CTimeLineBlockArchi *block, CTimeLineAutomationArchi *subLine,
                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_block(block)
    , m_subLine(subLine)
{
    setText(QtKvlWord::tr(QStringLiteral("Add subline"), 0, -1, false));
}

// While m_added is false the block is asked for its list, so a block that is not null must still
// exist when this command is destroyed.
AddSubLineCommand::~AddSubLineCommand()
{
    // A sub-line the block lists is the block's to delete.
    if (!m_added && m_subLine && !addSubLineBlockLists(m_block, m_subLine))
        delete m_subLine;
}

void AddSubLineCommand::unfoldTimeLine()
{
    // A block that is on no timeline has nothing to unfold and no scene to refresh.
    if (m_block && m_block->timeLine()) {
        m_block->timeLine()->setFolded(false);
        // The precomputed steps no longer match the scene.
        SceneEditRefresh::discardOutput(SceneEditRefresh::sceneOf(m_block->timeLine()));
    }
}

void AddSubLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddSubLineCommand::redo"));
    unfoldTimeLine();
    m_added = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddSubLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddSubLineCommand::undo"));
    unfoldTimeLine();
    m_added = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
