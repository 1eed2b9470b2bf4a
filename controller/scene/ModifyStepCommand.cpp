/*
 * Replaces steps of a rack by edited ones and keeps the replaced ones for undo. Both constructors
 * build three parallel lists of index, old step and new step, and apply puts either step list at
 * those indices. The command takes over the new steps it is given, and the applied flag tells
 * which list it has to delete.
 */
#include "ModifyStepCommand.h"

#include "CBlockRackWithSteps.h"
#include "CStep.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "StepRackRefresh.h"

ModifyStepCommand::ModifyStepCommand(CBlockRackWithSteps *rack, CStep *oldStep, CStep *newStep, int index,
                                     QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
{
    // The index must name the old step; otherwise the old step's place counts.
    if (rack && oldStep && rack->step(index) != oldStep)
        index = rack->indexOfStep(oldStep);
    // A null rack ends in the else branch, so m_oldSteps and m_newSteps hold entries only when
    // there is a rack.
    if (rack && oldStep && newStep && index >= 0) {
        m_indices.append(index);
        m_oldSteps.append(oldStep);
        m_newSteps.append(newStep);
    } else {
        // Nothing to swap: the new step was handed over and goes now.
        delete newStep;
    }
    setText(QtKvlWord::tr(QStringLiteral("Modify step parameters"), 0, -1, false));
}

ModifyStepCommand::ModifyStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &oldSteps,
                                     const QList<CStep *> &newSteps, QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
{
    // With three old and five new steps, count is 3; the new steps 3 and 4 are deleted after the
    // loop.
    const int count = qMin(oldSteps.size(), newSteps.size());
    for (int i = 0; i < count; ++i) {
        CStep *oldStep = oldSteps.at(i);
        CStep *newStep = newSteps.at(i);
        const int index = rack && oldStep ? rack->indexOfStep(oldStep) : -1;
        if (index < 0 || !newStep) {
            // An old step outside the rack has no place to take.
            delete newStep;
            // The old step is not deleted here: it was never recorded, so it is not the command's.
            continue;
        }
        m_indices.append(index);
        m_oldSteps.append(oldStep);
        m_newSteps.append(newStep);
    }
    for (int i = count; i < newSteps.size(); ++i)
        delete newSteps.at(i);
    setText(QtKvlWord::tr(QStringLiteral("Modify step parameters"), 0, -1, false));
}

ModifyStepCommand::~ModifyStepCommand()
{
    // Deletes the side that is not in the rack. A command that was never done still owns its new
    // steps, as m_applied starts false.
    qDeleteAll(m_applied ? m_oldSteps : m_newSteps);
}

void ModifyStepCommand::apply(const QList<CStep *> &steps)
{
    // Each step takes the place of exactly one other, so the recorded indices hold through the
    // whole loop.
    for (int i = 0; i < m_indices.size(); ++i)
        m_rack->replaceStep(m_indices.at(i), steps.at(i));
    StepRackRefresh::run(m_rack, StepRackRefresh::Selection | StepRackRefresh::BlockDuration
                                     | StepRackRefresh::Initialise | StepRackRefresh::FixtureData
                                     | StepRackRefresh::KeyTimes);
}

void ModifyStepCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ModifyStepCommand::redo"));
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        // The flag and the swap belong together: if they disagreed, the destructor would delete
        // the steps the rack uses.
        m_applied = true;
        apply(m_newSteps);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ModifyStepCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ModifyStepCommand::undo"));
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        m_applied = false;
        apply(m_oldSteps);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
