#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CBlockRackWithSteps;
class CStep;

// Swaps steps of a step rack for edited copies. While done, the rack holds
// the new steps and the command the old ones; after undo the other way round.
class ModifyStepCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ModifyStepCommand(CBlockRackWithSteps *rack, CStep *oldStep, CStep *newStep, int index, QObject *view = nullptr,
                      QUndoCommand *parent = nullptr);
    // Each old step is replaced where it stands in the rack now; lists of
    // different lengths pair up as far as the shorter goes.
    ModifyStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &oldSteps, const QList<CStep *> &newSteps,
                      QObject *view = nullptr, QUndoCommand *parent = nullptr);
    ~ModifyStepCommand() override;

    void redo() override;
    void undo() override;

    bool isApplied() const { return m_applied; }

private:
    void apply(const QList<CStep *> &steps);

    bool m_applied = false;
    CBlockRackWithSteps *m_rack;
    QList<int> m_indices;
    QList<CStep *> m_oldSteps;
    QList<CStep *> m_newSteps;
};
