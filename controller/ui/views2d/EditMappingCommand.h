#pragma once

#include "CMappingItem.h"
#include "QKvlUndoCommand.h"

#include <QList>

// Gives mapping items a name (an empty name leaves the names) and a locked
// flag; undo gives each back its own.
class EditMappingCommand : public QKvlUndoCommand
{
public:
    EditMappingCommand(const QList<CMappingItem *> &items, const CMappingItemProperties &value,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    QList<CMappingItem *> mappings;
    QList<CMappingItemProperties> former;
    CMappingItemProperties value;
};
