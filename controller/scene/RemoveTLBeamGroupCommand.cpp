/*
 * Deletes a named beam group from the current show and cuts the blocks that follow it loose, with
 * undo restoring both. The constructor records the group's index, its follower blocks and their
 * scenes. An index of -1 marks a group that is not listed, and redo and undo then change nothing
 * in the show.
 */
#include "RemoveTLBeamGroupCommand.h"

#include "CBlockRack.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

RemoveTLBeamGroupCommand::RemoveTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection, QUndoCommand *parent,
                                                   QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_selection(selection)
    , m_show(CShow::currentShow())
{
    // Without a show or a group m_index keeps its -1, so the later index checks also guard both
    // pointers.
    if (m_show && m_selection)
        m_index = m_show->getBeamSelections().indexOf(m_selection);
    // A group the show does not list is not the command's to take.
    if (m_index >= 0)
        SceneEditRefresh::followers(m_selection, m_blocks, m_scenes);
    setText(QtKvlWord::tr(QStringLiteral("Delete group"), 0, -1, false));
}

RemoveTLBeamGroupCommand::~RemoveTLBeamGroupCommand()
{
    if (m_removed)
        delete m_selection;
}

void RemoveTLBeamGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveTLBeamGroupCommand::redo"));
    if (m_index >= 0) {
        m_show->removeBeamSelection(m_selection);
        // The blocks come from the list made at construction: once their source is null, a search
        // by source could not find them for undo.
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            if (block->rack())
                block->rack()->setSource(nullptr);
        }
        for (CSceneArchi *scene : qAsConst(m_scenes))
            SceneEditRefresh::discardOutput(scene);
        m_removed = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTLBeamGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveTLBeamGroupCommand::undo"));
    if (m_index >= 0) {
        m_show->removeBeamSelection(m_selection);
        // The index is capped at the present count: a former index of 4 in a list of 3 groups
        // appends at 3.
        m_show->insertBeamSelection(m_selection, qMin(m_index, m_show->getNumberOfBeamSelections()));
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            if (block->rack())
                block->rack()->setSource(m_selection);
        }
        for (CSceneArchi *scene : qAsConst(m_scenes))
            SceneEditRefresh::discardOutput(scene);
        m_removed = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
