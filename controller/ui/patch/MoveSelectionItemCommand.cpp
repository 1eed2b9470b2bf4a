/*
 * Reorders the show's beam selections by taking every entry out and inserting the same objects
 * again in a stored order. Both orders are fixed in the constructor, and redo and undo run the
 * same apply with one or the other. The view is signalled even when there is no current show and
 * nothing was changed.
 */
#include "MoveSelectionItemCommand.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "ListReorder.h"
#include "QTimerLocker.h"

MoveSelectionItemCommand::MoveSelectionItemCommand(const QList<CFixtureBeamSelectionsShowArchi *> &oldOrder,
                                                   const QList<int> &rows, int target, QUndoCommand *parent,
                                                   QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_before(oldOrder)
{
    CShow *show = CShow::currentShow();
    // The rows index the show's current list, not oldOrder, so the two must match when the command
    // is built.
    m_after = show ? ListReorder::movedOrder(show->getBeamSelections(), rows, target) : oldOrder;
}

void MoveSelectionItemCommand::apply(const QList<CFixtureBeamSelectionsShowArchi *> &order, const QString &label)
{
    QTimerLocker locker(label);
    if (CShow *show = CShow::currentShow()) {
        // Counting down keeps the indexes still to come valid: with three entries it removes 2, 1,
        // 0.
        for (int i = show->getNumberOfBeamSelections() - 1; i >= 0; --i)
            show->removeBeamSelectionAt(i);
        for (CFixtureBeamSelectionsShowArchi *selection : order)
            show->insertBeamSelection(selection, -1);
    }
    emit updateView();
}

void MoveSelectionItemCommand::redo()
{
    apply(m_after, QStringLiteral("MoveSelectionItemCommand::redo "));
    QKvlUndoCommand::redo();
}

void MoveSelectionItemCommand::undo()
{
    apply(m_before, QStringLiteral("MoveSelectionItemCommand::undo "));
    QKvlUndoCommand::undo();
}
