/*
 * Moves several steps of a rack to one target and puts them back on undo. The steps and their
 * former indices are parallel lists filled at construction, and each direction ends with a refresh
 * of the rack.
 */
#include "MoveStepCommand.h"

#include "CBlockRackWithSteps.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "StepRackRefresh.h"

MoveStepCommand::MoveStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, int target, QObject *view,
                                 QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_target(target)
    , m_rack(rack)
{
    // Fixes the last index now, so that every redo aims at the same place.
    if (m_rack && m_target < 0)
        m_target = m_rack->stepCount() - 1;
    StepRackRefresh::collect(m_rack, steps, m_steps, m_indices);
    setText(QtKvlWord::tr(QStringLiteral("Move steps"), 0, -1, false));
}

void MoveStepCommand::redo()
{
    QTimerLocker locker(QStringLiteral("MoveStepCommand::redo"));
    if (m_rack && !m_steps.isEmpty()) {
        int target = m_target;
        for (int j = 0; j < m_steps.size(); ++j) {
            m_rack->moveStep(m_steps.at(j), target);
            // Steps from 3 and 5 with target 1 go to 1 and 2. Moving A and B of A B C D E to 4
            // keeps the target: first B C D E A, then C D E A B.
            if (target < m_indices.at(j))
                ++target;
        }
        StepRackRefresh::run(m_rack, StepRackRefresh::Initialise | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveStepCommand::undo()
{
    QTimerLocker locker(QStringLiteral("MoveStepCommand::undo"));
    if (m_rack && !m_steps.isEmpty()) {
        // Take the moved steps out, then put each back at its former index,
        // lowest first.
        for (CStep *step : qAsConst(m_steps))
            m_rack->removeStep(step);
        // Every moved step is out by now, so the former indices count correctly while they are
        // filled in.
        StepRackRefresh::putBack(m_rack, m_steps, m_indices);
        StepRackRefresh::run(m_rack, StepRackRefresh::Initialise | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
