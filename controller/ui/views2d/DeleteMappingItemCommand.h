#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CBlockRack;
class CMappingItem;
class CShowWithScene;

// Takes mapping items out of the show; the mapping-effect blocks drawn on
// them stay and draw on nothing until undo, which puts each item back at
// its place in the list. The command owns the items while they are out.
class DeleteMappingItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    DeleteMappingItemCommand(CShowWithScene *show, const QList<CMappingItem *> &items,
                             QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~DeleteMappingItemCommand() override;

    void redo() override;
    void undo() override;

    const QList<CMappingItem *> &items() const { return mappings; }
    int blockCount() const { return racks.size(); }

private:
    CShowWithScene *show;
    // In list order, each with its place in the show's list.
    QList<CMappingItem *> mappings;
    QList<int> places;
    QList<CBlockRack *> racks;
    QList<CMappingItem *> rackItems;
    bool outside = false;
};
