#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CBlockRackWithSteps;
class CStep;

// Takes steps out of a step rack. While done, the command holds the steps
// and deletes them with itself; undo puts each back where it was.
class RemoveStepCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // Steps that are not in the rack are left alone.
    RemoveStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, QObject *view = nullptr,
                      QUndoCommand *parent = nullptr);
    ~RemoveStepCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    bool m_removed = false;
    QList<int> m_indices;
    QList<CStep *> m_steps;
    CBlockRackWithSteps *m_rack;
};
