/*
 * Applies one name and lock state to a list of mapping items, after saving each item's properties
 * at construction so that undo can restore them one by one. Other properties are left alone.
 */
#include "EditMappingCommand.h"

#include "QTimerLocker.h"

#include <QCoreApplication>

EditMappingCommand::EditMappingCommand(const QList<CMappingItem *> &items, const CMappingItemProperties &newValue,
                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , mappings(items)
    , value(newValue)
{
    for (CMappingItem *item : mappings)
        former.append(item->getProperties());
    setText(QCoreApplication::translate("EditMappingCommand", "Edit mapping(s) param "));
}

void EditMappingCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("EditMappingCommand::redo "));
        for (CMappingItem *item : qAsConst(mappings)) {
            // An empty name means no renaming: items keep their different names while the lock
            // state is still set on all.
            if (!value.name.isEmpty())
                item->setName(value.name);
            item->setLocked(value.locked);
        }
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditMappingCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("EditMappingCommand::undo "));
        // former runs parallel to mappings.
        for (int i = 0; i < mappings.size(); ++i) {
            if (!value.name.isEmpty())
                mappings.at(i)->setName(former.at(i).name);
            mappings.at(i)->setLocked(former.at(i).locked);
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
