#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CFixtureBeamSelectionsShowArchi;

// Records a reorder of the show's named beam selections made by a drop in the
// fixture list: redo puts the list in the order after the move, undo back in
// the order before it. The objects stay the show's.
class MoveSelectionItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // oldOrder: the list before the drop; rows: the dragged rows, in the
    // order of the drag; target: the row dropped on. The show's list must
    // stand in the order the rows refer to.
    MoveSelectionItemCommand(const QList<CFixtureBeamSelectionsShowArchi *> &oldOrder, const QList<int> &rows,
                             int target, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<CFixtureBeamSelectionsShowArchi *> &orderBefore() const { return m_before; }
    const QList<CFixtureBeamSelectionsShowArchi *> &orderAfter() const { return m_after; }

private:
    void apply(const QList<CFixtureBeamSelectionsShowArchi *> &order, const QString &label);

    QList<CFixtureBeamSelectionsShowArchi *> m_before;
    QList<CFixtureBeamSelectionsShowArchi *> m_after;
};
