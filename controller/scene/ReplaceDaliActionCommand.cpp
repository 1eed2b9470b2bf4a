/*
 * Swaps the action of a DALI rack and keeps the one that is out. The old action is read at
 * construction, and m_applied tells the destructor which of the two the command holds.
 */
#include "ReplaceDaliActionCommand.h"

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "QTimerLocker.h"

ReplaceDaliActionCommand::ReplaceDaliActionCommand(CBlockRackWithDALI *rack, CDaliAction *newAction,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
    , m_newAction(newAction)
    , m_oldAction(rack ? rack->action() : nullptr)
{
}

ReplaceDaliActionCommand::~ReplaceDaliActionCommand()
{
    // When both are the same action, the rack still uses it and nothing may be deleted.
    if (m_oldAction == m_newAction)
        return;
    // With a null rack m_applied stays false, so the unused new action is the one deleted.
    delete (m_applied ? m_oldAction : m_newAction);
}

void ReplaceDaliActionCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ReplaceDaliActionCommand::redo"));
    if (m_rack && m_oldAction != m_newAction) {
        m_rack->setAction(m_newAction);
        m_applied = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ReplaceDaliActionCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ReplaceDaliActionCommand::undo"));
    if (m_rack && m_oldAction != m_newAction) {
        m_rack->setAction(m_oldAction);
        m_applied = false;
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
