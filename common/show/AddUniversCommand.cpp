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
    if (CShow *show = CShow::currentShow())
        show->addUniverse();
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddUniversCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddUniversCommand::undo "));
    CShow *show = CShow::currentShow();
    if (show && CShow::getNumberOfUniverses() > 1)
        show->removeUniverse();
    emit updateView();
    QKvlUndoCommand::undo();
}
