/*
 * Holds two complete orders of the DALI groups, the one passed in and the one ListReorder works
 * out, and switches between them. redo() and undo() both rebuild the project's whole list through
 * apply(), so no single move has to be reversed.
 */
#include "MoveDaliGroupItemCommand.h"

#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "ListReorder.h"
#include "QTimerLocker.h"

namespace {
CTrovaPro2Project *moveDaliGroupProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}
} // namespace

MoveDaliGroupItemCommand::MoveDaliGroupItemCommand(const QList<CDaliGroup *> &oldOrder, const QList<int> &rows,
                                                   int target, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_before(oldOrder)
{
    CTrovaPro2Project *project = moveDaliGroupProject();
    // The rows refer to the project's list at this moment; without a project both orders are the
    // same.
    m_after = project ? ListReorder::movedOrder(project->getDaliGroups(), rows, target) : oldOrder;
}

void MoveDaliGroupItemCommand::apply(const QList<CDaliGroup *> &order, const QString &label)
{
    QTimerLocker locker(label);
    if (CTrovaPro2Project *project = moveDaliGroupProject()) {
        // Removing from the end keeps the remaining indexes valid. The groups are then added back
        // in the wanted order.
        for (int i = project->getDaliGroups().size() - 1; i >= 0; --i)
            project->removeDaliGroupAt(i);
        for (CDaliGroup *group : order)
            project->addDaliGroup(group, -1);
    }
    emit updateView();
}

void MoveDaliGroupItemCommand::redo()
{
    apply(m_after, QStringLiteral("MoveDaliGroupItemCommand::redo "));
    QKvlUndoCommand::redo();
}

void MoveDaliGroupItemCommand::undo()
{
    apply(m_before, QStringLiteral("MoveDaliGroupItemCommand::undo "));
    QKvlUndoCommand::undo();
}
