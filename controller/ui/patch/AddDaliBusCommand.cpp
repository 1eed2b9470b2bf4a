/*
 * Raises the project's DALI bus count by one and lowers it again on undo. Each redo records
 * whether the count really grew, and undo relies on that record.
 */
#include "AddDaliBusCommand.h"

#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"

namespace {
CTrovaPro2Project *addDaliBusProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}
} // namespace

AddDaliBusCommand::AddDaliBusCommand(QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_countBefore(addDaliBusProject() ? addDaliBusProject()->getDaliBusCount() : 0)
{
}

void AddDaliBusCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddDaliBusCommand::redo "));
    m_added = false;
    if (CTrovaPro2Project *project = addDaliBusProject()) {
        const int before = project->getDaliBusCount();
        project->setDaliBusCount(before + 1);
        // The project may refuse the new count. At a limit of 4, asking for 5 leaves 4, so m_added
        // stays false and undo must not take a bus away.
        m_added = project->getDaliBusCount() > before;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddDaliBusCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddDaliBusCommand::undo "));
    CTrovaPro2Project *project = addDaliBusProject();
    if (project && m_added)
        project->setDaliBusCount(project->getDaliBusCount() - 1);
    m_added = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
