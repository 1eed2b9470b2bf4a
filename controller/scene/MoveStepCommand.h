#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CBlockRackWithSteps;
class CStep;

// Moves steps of a step rack to a target index. Steps moved towards the
// start end up consecutive from the target in list order; steps moved
// towards the end end up consecutive ending at the target. The steps stay
// the rack's.
class MoveStepCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // target: -1 is the last index.
    MoveStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, int target, QObject *view = nullptr,
                    QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_target;
    QList<int> m_indices;
    CBlockRackWithSteps *m_rack;
    QList<CStep *> m_steps;
};
