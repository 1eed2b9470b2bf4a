/*
 * Inserts steps into a rack on redo and removes them by pointer on undo. After either change the
 * same set of refreshes runs on the rack, so what depends on its steps follows in both directions.
 * m_owned is true only between an undo and the next redo, and only then does the destructor delete
 * the steps.
 */
#include "AddStepCommand.h"

#include "CBlockRackWithSteps.h"
#include "CStep.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "StepRackRefresh.h"

AddStepCommand::AddStepCommand(CBlockRackWithSteps *rack, CStep *step, int index, QObject *view,
                               QUndoCommand *parent)
    : AddStepCommand(rack, step ? QList<CStep *>{step} : QList<CStep *>(), index, view, parent)
{
    // The list constructor has already set the plural text; this replaces it for a single step.
    setText(QtKvlWord::tr(QStringLiteral("Add step"), 0, -1, false));
}

AddStepCommand::AddStepCommand(CBlockRackWithSteps *rack, const QList<CStep *> &steps, int index,
                               QObject *view, QUndoCommand *parent)
    : QKvlUndoCommand(view, parent)
    , m_rack(rack)
    , m_index(index)
{
    // Repeats are dropped so that no step is inserted or deleted twice.
    for (CStep *step : steps) {
        if (step && !m_steps.contains(step))
            m_steps.append(step);
    }
    setText(QtKvlWord::tr(QStringLiteral("Add steps"), 0, -1, false));
}

AddStepCommand::~AddStepCommand()
{
    if (m_owned)
        qDeleteAll(m_steps);
}

void AddStepCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddStepCommand::redo"));
    // Called before the steps change, and also with a null rack.
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        m_owned = false;
        // An index past the end appends, keeping the list order.
        if (m_index >= 0 && m_index <= m_rack->stepCount()) {
            // Last first, each at the index: they end up in list order.
            for (int i = m_steps.size() - 1; i >= 0; --i)
                m_rack->insertStep(m_steps.at(i), m_index);
        } else {
            // Reached for a negative index or one past the end, such as 5 in a rack of 3 steps.
            // Here each step is appended in turn, so the loop runs forward.
            for (CStep *step : qAsConst(m_steps))
                m_rack->insertStep(step, -1);
        }
        StepRackRefresh::run(m_rack, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                         | StepRackRefresh::FixtureData | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddStepCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddStepCommand::undo"));
    StepRackRefresh::keepPlace(m_rack);
    if (m_rack) {
        m_owned = true;
        for (CStep *step : qAsConst(m_steps))
            m_rack->removeStep(step);
        StepRackRefresh::run(m_rack, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                         | StepRackRefresh::FixtureData | StepRackRefresh::KeyTimes);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
