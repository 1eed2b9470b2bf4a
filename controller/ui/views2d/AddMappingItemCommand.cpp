/*
 * Hands one mapping item back and forth between the command and the show. Each direction changes
 * the list and then calls updateMapping() under a QTimerLocker, and the views are signalled after
 * the lock is gone.
 */
#include "AddMappingItemCommand.h"

#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

AddMappingItemCommand::AddMappingItemCommand(CShowWithScene *target, CMappingItem *item, QUndoCommand *parent,
                                             QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
    , mapping(item)
{
    setText(QCoreApplication::translate("AddMappingItemCommand", "Add Mapping Item"));
}

AddMappingItemCommand::~AddMappingItemCommand()
{
    // Deletes the item only if it was never added or was undone last.
    if (outside)
        delete mapping;
}

void AddMappingItemCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("AddMappingItemCommand::redo"));
        outside = false;
        if (show) {
            show->addMapping(mapping);
            show->updateMapping(mapping);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddMappingItemCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("AddMappingItemCommand::undo"));
        outside = true;
        if (show) {
            show->removeMapping(mapping);
            // The item still exists at this point: removal passes it to the command, which keeps
            // it for a later redo.
            show->updateMapping(mapping);
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
