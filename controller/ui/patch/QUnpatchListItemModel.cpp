/*
 * Gives the unpatched lists their two headed columns and makes top-level names editable.
 */
#include "QUnpatchListItemModel.h"

#include "QtKvlWord.h"

QUnpatchListItemModel::QUnpatchListItemModel(QObject *parent)
    : QStandardItemModel(0, 2, parent)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("Name")), QtKvlWord::tr(QStringLiteral("Library"))});
}

Qt::ItemFlags QUnpatchListItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QStandardItemModel::flags(index);
    // Column 0 of a top row is editable whatever the item's own flags say.
    if (index.isValid() && index.column() == 0 && !index.parent().isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

void QUnpatchListItemModel::setGroups(const QList<CDaliGroup *> &)
{
}
