/*
 * Moves a command entry within a DALI action and restores its former index on undo. The entries
 * and their former indices are parallel lists, left empty when the entry is not found.
 */
#include "MoveDaliCommandCommand.h"

#include "CDaliAction.h"
#include "QTimerLocker.h"

#include <algorithm>

MoveDaliCommandCommand::MoveDaliCommandCommand(sDaliCommand *entry, CDaliAction *action, int target,
                                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_action(action)
    , m_target(target < 0 && action ? action->commandCount() - 1 : target)
{
    // The index is read before any move, because undo needs the place the entry has now.
    const int former = entry && action ? action->indexOfCommand(entry) : -1;
    if (former >= 0) {
        m_entries.append(entry);
        m_formerIndices.append(former);
    }
}

void MoveDaliCommandCommand::redo()
{
    QTimerLocker locker(QStringLiteral("MoveDaliCommandCommand::redo"));
    if (m_action) {
        int i = m_target;
        for (int j = 0; j < m_entries.size(); ++j) {
            m_action->moveCommand(m_entries.at(j), i);
            // After a move towards the start the next entry belongs behind this one; after a move
            // towards the end the target stays.
            if (i < m_formerIndices.at(j))
                ++i;
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveDaliCommandCommand::undo()
{
    QTimerLocker locker(QStringLiteral("MoveDaliCommandCommand::undo"));
    if (m_action) {
        // Out, then each back at its former index in increasing order.
        QList<int> order;
        for (int j = 0; j < m_entries.size(); ++j) {
            m_action->removeCommand(m_entries.at(j));
            order.append(j);
        }
        // Sorts list positions, not entries, so that each entry keeps its own former index.
        std::sort(order.begin(), order.end(),
                  [this](int a, int b) { return m_formerIndices.at(a) < m_formerIndices.at(b); });
        // Lowest first, so later inserts do not shift earlier ones. The bound covers an action
        // that has shrunk: former index 5 with 3 commands left becomes 3, the end.
        for (int j : order)
            m_action->insertCommand(m_entries.at(j), qMin(m_formerIndices.at(j), m_action->commandCount()));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
