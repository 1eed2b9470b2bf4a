/*
 * Reorders the show's mapping items by emptying the show's list and adding the items again in a
 * stored order. The constructor fixes both orders once; redo and undo differ only in which of them
 * they hand to apply. Without a current show of the scene type the list is left alone, but the
 * view is still told to update.
 */
#include "MoveMappingItemCommand.h"

#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "ListReorder.h"
#include "QTimerLocker.h"

namespace {
CShowWithScene *moveMappingShow()
{
    return dynamic_cast<CShowWithScene *>(CShow::currentShow());
}
} // namespace

MoveMappingItemCommand::MoveMappingItemCommand(const QList<CMappingItem *> &oldOrder, const QList<int> &rows,
                                               int target, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_before(oldOrder)
{
    CShowWithScene *show = moveMappingShow();
    // Works on the show's list as it stands at construction, so build the command before anything
    // is moved. Without a show both orders are equal.
    m_after = show ? ListReorder::movedOrder(show->getMappingItems(), rows, target) : oldOrder;
}

void MoveMappingItemCommand::apply(const QList<CMappingItem *> &order, const QString &label)
{
    QTimerLocker locker(label);
    if (CShowWithScene *show = moveMappingShow()) {
        // A copy of the list, so the removals below cannot shift the entries being walked.
        const QList<CMappingItem *> listed = show->getMappingItems();
        for (int i = listed.size() - 1; i >= 0; --i)
            show->removeMapping(listed.at(i));
        for (CMappingItem *item : order)
            show->addMapping(item);
    }
    emit updateView();
}

void MoveMappingItemCommand::redo()
{
    apply(m_after, QStringLiteral("MoveMappingItemCommand::redo "));
    QKvlUndoCommand::redo();
}

void MoveMappingItemCommand::undo()
{
    apply(m_before, QStringLiteral("MoveMappingItemCommand::undo "));
    QKvlUndoCommand::undo();
}
