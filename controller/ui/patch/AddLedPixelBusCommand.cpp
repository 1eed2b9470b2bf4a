/*
 * Raises the project's LED-pixel bus count by one and lowers it again on undo. The outcome of the
 * last redo is kept, so undo reverses only a change that took place.
 */
#include "AddLedPixelBusCommand.h"

#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"

namespace {
CTrovaPro2Project *addLedPixelBusProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}
} // namespace

AddLedPixelBusCommand::AddLedPixelBusCommand(QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_countBefore(addLedPixelBusProject() ? addLedPixelBusProject()->ledPixelBusCount() : 0)
{
}

void AddLedPixelBusCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddLedPixelBusCommand::redo "));
    m_added = false;
    if (CTrovaPro2Project *project = addLedPixelBusProject()) {
        const int before = project->ledPixelBusCount();
        project->setLedPixelBusCount(before + 1);
        // Compares the count read back with the earlier one, because the project may keep the old
        // value. From 2, a result of 3 counts as added and a result of 2 does not.
        m_added = project->ledPixelBusCount() > before;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddLedPixelBusCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddLedPixelBusCommand::undo "));
    CTrovaPro2Project *project = addLedPixelBusProject();
    if (project && m_added)
        project->setLedPixelBusCount(project->ledPixelBusCount() - 1);
    m_added = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
