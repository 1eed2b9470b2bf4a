/*
 * Lists the DALI groups by name as draggable rows, each with its group's pointer; null groups are
 * skipped and earlier rows stay.
 */
#include "QUnpatchDaliGroupListItemModel.h"

#include "CDaliGroup.h"

void QUnpatchDaliGroupListItemModel::setGroups(const QList<CDaliGroup *> &groups)
{
    for (CDaliGroup *group : groups) {
        if (!group)
            continue;
        auto *item = new QStandardItem(group->getName());
        item->setData(QVariant::fromValue(static_cast<void *>(group)), Qt::UserRole);
        item->setDragEnabled(true);
        item->setEditable(false);
        appendRow(item);
    }
}
