/*
 * Removes entries from a DALI action and reinserts them on undo. The constructor stores the
 * entries found in the action with their indices, and both later steps work from these lists.
 * Without an action the lists stay empty and m_removed stays false.
 */
#include "RemoveDaliCommandCommand.h"

#include "CDaliAction.h"
#include "QTimerLocker.h"

RemoveDaliCommandCommand::RemoveDaliCommandCommand(const QList<sDaliCommand *> &entries, CDaliAction *action,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_action(action)
{
    const int n = action ? action->commandCount() : 0;
    // Scanning the action by index makes m_indices ascending, which undo depends on, and skips
    // entries the action does not hold.
    for (int i = 0; i < n; ++i) {
        sDaliCommand *entry = action->commandAt(i);
        if (entries.contains(entry) && !m_entries.contains(entry)) {
            m_entries.append(entry);
            m_indices.append(i);
        }
    }
}

RemoveDaliCommandCommand::~RemoveDaliCommandCommand()
{
    if (m_removed)
        qDeleteAll(m_entries);
}

void RemoveDaliCommandCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliCommandCommand::redo"));
    if (m_action) {
        m_removed = true;
        for (sDaliCommand *entry : qAsConst(m_entries))
            m_action->removeCommand(entry);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveDaliCommandCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveDaliCommandCommand::undo"));
    if (m_action) {
        // Ownership returns to the action, so the destructor no longer deletes the entries.
        m_removed = false;
        // Increasing order of index: each lands at its own index.
        for (int i = 0; i < m_entries.size(); ++i)
            m_action->insertCommand(m_entries.at(i), qMin(m_indices.at(i), m_action->commandCount()));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
