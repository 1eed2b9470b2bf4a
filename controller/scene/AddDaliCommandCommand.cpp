/*
 * Inserts a command entry into a DALI action on redo and removes it on undo, with m_owned telling
 * the destructor whether the entry is still the command's to delete.
 */
#include "AddDaliCommandCommand.h"

#include "CDaliAction.h"
#include "QTimerLocker.h"

AddDaliCommandCommand::AddDaliCommandCommand(sDaliCommand *entry, CDaliAction *action, int index,
                                             QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_index(index)
    , m_action(action)
{
    // A null entry leaves the list empty, and redo and undo then have nothing to move.
    if (entry)
        m_entries.append(entry);
}

AddDaliCommandCommand::~AddDaliCommandCommand()
{
    if (m_owned)
        qDeleteAll(m_entries);
}

void AddDaliCommandCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddDaliCommandCommand::redo"));
    if (m_action) {
        m_owned = false;
        if (m_index < 0) {
            for (sDaliCommand *entry : qAsConst(m_entries))
                m_action->insertCommand(entry, -1);
        } else {
            // Last first, each at the index: they end up in list order.
            const int at = qMin(m_index, m_action->commandCount());
            // The place was fixed before the loop because each insert raises commandCount(). Index
            // 7 in an action with 3 commands inserts at 3, which is the end.
            for (int i = m_entries.size() - 1; i >= 0; --i)
                m_action->insertCommand(m_entries.at(i), at);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliCommandCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddDaliCommandCommand::undo"));
    if (m_action) {
        m_owned = true;
        for (sDaliCommand *entry : qAsConst(m_entries))
            m_action->removeCommand(entry);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
