#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CMappingItem;

// Records a reorder of the show's mapping items made by a drop in the
// fixture list: redo puts the list in the order after the move, undo back in
// the order before it. The objects stay the show's.
class MoveMappingItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // oldOrder: the list before the drop; rows: the dragged rows, in the
    // order of the drag; target: the row dropped on. The show's list must
    // stand in the order the rows refer to.
    MoveMappingItemCommand(const QList<CMappingItem *> &oldOrder, const QList<int> &rows, int target,
                           QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CMappingItem *> &orderBefore() const { return m_before; }
    const QList<CMappingItem *> &orderAfter() const { return m_after; }

private:
    void apply(const QList<CMappingItem *> &order, const QString &label);

    QList<CMappingItem *> m_before;
    QList<CMappingItem *> m_after;
};
