/*
 * Collects the chosen items with their places, and the racks drawn on them, when built. redo()
 * takes the items out and clears the racks' item pointers; undo() puts the items back before
 * pointing the racks at them again. mappings and places run in parallel, as do racks and
 * rackItems. While outside is true the command holds the items and its destructor deletes them.
 */
#include "DeleteMappingItemCommand.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CMappingItem.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CShowWithScene.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QSet>

DeleteMappingItemCommand::DeleteMappingItemCommand(CShowWithScene *target, const QList<CMappingItem *> &items,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
{
    if (show) {
        QTimerLocker lock(QStringLiteral("DeleteMappingItemCommand"));
        const QSet<CMappingItem *> chosen(items.cbegin(), items.cend());
        const QList<CMappingItem *> &listed = show->getMappingItems();
        // Walks the show's list rather than the given one, so places come out ascending, which
        // undo relies on, and items not in the show are ignored.
        for (int i = 0; i < listed.size(); ++i) {
            if (chosen.contains(listed.at(i)) && !mappings.contains(listed.at(i))) {
                mappings.append(listed.at(i));
                places.append(i);
            }
        }
        // The mapping-effect blocks drawn on the items.
        if (auto *archi = dynamic_cast<CShowArchi *>(show)) {
            for (int a = 0; a < archi->getNumberOfAreas(); ++a) {
                for (CScene *scene : archi->getArea(a)->getScenes()) {
                    auto *scenes = dynamic_cast<CSceneArchi *>(scene);
                    for (int t = 0; scenes && t < scenes->timeLineCount(); ++t) {
                        CTimeLineArchi *line = scenes->timeLine(t);
                        for (int b = 0; line && b < line->getNumberOfBlocks(); ++b) {
                            auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                            CBlockRack *rack = block ? block->rack() : nullptr;
                            // Tests against mappings, already filled above, so a rack drawn on an
                            // item that stays is left alone.
                            if (rack && rack->isMapping() && mappings.contains(rack->mappingItem())
                                && !racks.contains(rack)) {
                                racks.append(rack);
                                rackItems.append(rack->mappingItem());
                            }
                        }
                    }
                }
            }
        }
    }
    setText(QCoreApplication::translate("DeleteMappingItemCommand", "Delete Mapping Items"));
}

DeleteMappingItemCommand::~DeleteMappingItemCommand()
{
    if (outside) {
        for (int i = mappings.size() - 1; i >= 0; --i)
            delete mappings.at(i);
    }
}

void DeleteMappingItemCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteMappingItemCommand::redo"));
        outside = true;
        if (show) {
            for (CMappingItem *item : qAsConst(mappings)) {
                // Deselected before it leaves; undo does not select it again.
                item->setSelected(false);
                show->removeMapping(item);
                show->updateMapping(item);
            }
        }
        // Without this a rack would keep pointing at an item that the destructor may delete.
        for (CBlockRack *rack : qAsConst(racks))
            rack->setMappingItem(nullptr);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteMappingItemCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteMappingItemCommand::undo"));
        outside = false;
        if (show) {
            // Lowest place first: each lands where it was.
            for (int i = 0; i < mappings.size(); ++i) {
                // Taking the items at 1 and 3 out of A B C D leaves A C: B goes in at 1, then D at
                // 3, each index valid by then.
                show->insertMapping(places.at(i), mappings.at(i));
                show->updateMapping(mappings.at(i));
            }
        }
        for (int i = 0; i < racks.size(); ++i)
            racks.at(i)->setMappingItem(rackItems.at(i));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
