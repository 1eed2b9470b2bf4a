#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CBlockRackWithSteps;
class CStep;

// Puts new steps into a step rack. The steps belong to their creator until
// the first redo, to the rack while the command is done and to the command
// after undo; the command deletes them only in that last state.
class AddStepCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // index: where the first step goes; negative appends.
    AddStepCommand(CBlockRackWithSteps *rack, CStep *step, int index, QObject *view = nullptr,
                   QUndoCommand *parent = nullptr);
    AddStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, int index, QObject *view = nullptr,
                   QUndoCommand *parent = nullptr);
    ~AddStepCommand() override;

    void redo() override;
    void undo() override;

    bool ownsSteps() const { return m_owned; }

private:
    bool m_owned = false;
    CBlockRackWithSteps *m_rack;
    QList<CStep *> m_steps;
    int m_index;
};
