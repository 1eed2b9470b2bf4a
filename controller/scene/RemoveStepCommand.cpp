/*
 * Deletes steps from a step rack and brings them back at their former indices. The constructor
 * stores the listed steps with their indices, and redo and undo then move them out and in, both
 * ending with the same refresh through StepRackRefresh. m_removed flips with them and tells the
 * destructor who holds the steps.
 */
#include "RemoveStepCommand.h"

#include "CBlockRackWithSteps.h"
#include "CStep.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "StepRackRefresh.h"

RemoveStepCommand::RemoveStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, QObject *view,
                                     QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
{
    StepRackRefresh::collect(m_rack, steps, m_steps, m_indices);
    setText(QtKvlWord::tr(QStringLiteral("Delete steps"), 0, -1, false));
}

RemoveStepCommand::~RemoveStepCommand()
{
    // After an undo the steps are in the rack again, so deleting them here would leave it with
    // dangling pointers.
    if (m_removed)
        qDeleteAll(m_steps);
}

void RemoveStepCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveStepCommand::redo"));
    // Comes before the removal, while the play position can still be folded with the scene's old
    // length.
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        m_removed = true;
        for (CStep *step : qAsConst(m_steps))
            m_rack->removeStep(step);
        StepRackRefresh::run(m_rack, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                         | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveStepCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveStepCommand::undo"));
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        m_removed = false;
        // Lowest index first, so that every step lands where it was.
        StepRackRefresh::putBack(m_rack, m_steps, m_indices);
        StepRackRefresh::run(m_rack, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                         | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
