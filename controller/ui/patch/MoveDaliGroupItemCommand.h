#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliGroup;

// Records a reorder of the project's DALI groups made by a drop in the
// fixture list: redo puts the list in the order after the move, undo back in
// the order before it. The objects stay the show's.
class MoveDaliGroupItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // oldOrder: the list before the drop; rows: the dragged rows, in the
    // order of the drag; target: the row dropped on. The show's list must
    // stand in the order the rows refer to.
    MoveDaliGroupItemCommand(const QList<CDaliGroup *> &oldOrder, const QList<int> &rows, int target,
                           QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CDaliGroup *> &orderBefore() const { return m_before; }
    const QList<CDaliGroup *> &orderAfter() const { return m_after; }

private:
    void apply(const QList<CDaliGroup *> &order, const QString &label);

    QList<CDaliGroup *> m_before;
    QList<CDaliGroup *> m_after;
};
