#include "EditTLBeamGroupCommand.h"

#include "CBlockRack.h"
#include "CShow.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

EditTLBeamGroupCommand::EditTLBeamGroupCommand(CFixtureBeamSelectionsShowArchi *selection,
                                               const CFixtureBeamSelectionsShowArchi &value, QUndoCommand *parent,
                                               QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_selection(selection)
    , m_newValue(value)
    , m_oldValue(selection ? *selection : CFixtureBeamSelectionsShowArchi())
{
    SceneEditRefresh::followers(m_selection, m_blocks, m_scenes);
    setText(QtKvlWord::tr(QStringLiteral("Edit selection"), 0, -1, false));
}

EditTLBeamGroupCommand::~EditTLBeamGroupCommand() = default;

void EditTLBeamGroupCommand::apply(const CFixtureBeamSelectionsShowArchi &from,
                                   const CFixtureBeamSelectionsShowArchi &to)
{
    if (!m_selection)
        return;
    if (static_cast<const CFixtureBeamSelections &>(from) != static_cast<const CFixtureBeamSelections &>(to)) {
        // The show links a listed group into its beams' group lists: take it
        // out while its beams change and put it back at its place, so that
        // no beam keeps a link to a group that no longer names it.
        CShow *show = CShow::currentShow();
        const int at = show ? show->getBeamSelections().indexOf(m_selection) : -1;
        if (at >= 0)
            show->removeBeamSelection(m_selection);
        m_selection->clear();
        m_selection->append(to);
        if (at >= 0)
            show->insertBeamSelection(m_selection, at);
        // Following again copies the group's new beams into each rack.
        for (CTimeLineBlockArchi *block : qAsConst(m_blocks)) {
            if (block->rack())
                block->rack()->setSource(m_selection);
        }
    }
    if (m_selection->getName() != to.getName())
        m_selection->setName(to.getName());
    for (CSceneArchi *scene : qAsConst(m_scenes))
        SceneEditRefresh::discardOutput(scene);
}

void EditTLBeamGroupCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditTLBeamGroupCommand::redo"));
    apply(m_oldValue, m_newValue);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTLBeamGroupCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditTLBeamGroupCommand::undo"));
    apply(m_newValue, m_oldValue);
    emit updateView();
    QKvlUndoCommand::undo();
}
