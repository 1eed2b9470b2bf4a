/*
 * Undo step that measures the universe count around the add, so that undo knows whether there is
 * anything to take back.
 */
#include "AddUniversCommand.h"

#include "CShow.h"
#include "QTimerLocker.h"

AddUniversCommand::AddUniversCommand(int, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , countBefore(0)
{
}

void AddUniversCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddUniversCommand::redo "));
    added = false;
    if (CShow *show = CShow::currentShow()) {
        countBefore = CShow::getNumberOfUniverses();
        show->addUniverse();
        added = CShow::getNumberOfUniverses() > countBefore;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddUniversCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddUniversCommand::undo "));
    CShow *show = CShow::currentShow();
    // A show keeps at least one universe, even when the last redo added one.
    if (show && added && CShow::getNumberOfUniverses() > 1)
        show->removeUniverse();
    added = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
