#pragma once

#include "QKvlUndoCommand.h"

class CMappingItem;
class CShowWithScene;

// Puts a new mapping item at the end of the show's mapping list; the
// command owns the item while it is outside the show.
class AddMappingItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddMappingItemCommand(CShowWithScene *show, CMappingItem *item, QUndoCommand *parent = nullptr,
                          QObject *view = nullptr);
    ~AddMappingItemCommand() override;

    void redo() override;
    void undo() override;

    CMappingItem *item() const { return mapping; }

private:
    CShowWithScene *show;
    CMappingItem *mapping;
    bool outside = true;
};
