#pragma once

#include "CMappingItem.h"
#include "QKvlUndoCommand.h"

#include <QList>

// "Edit mapping(s) param ": gives mapping items a new name (when it is not
// empty) and locked flag; undo gives each its own back.
class EditMappingCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditMappingCommand(const QList<CMappingItem *> &items, const CMappingItemProperties &params,
                       QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditMappingCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<CMappingItem *> m_items;
    QList<CMappingItemProperties> m_old;
    CMappingItemProperties m_new;
};
