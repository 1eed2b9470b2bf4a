/*
 * Flat list model that owns its rows through plain pointers. The template base inserts and removes
 * rows and calls back here, where a row is watched for outside deletion on arrival and deleted
 * later on departure.
 */
#include "ListModel.h"

#include <QObject>

namespace Vantor {
namespace Datamodels {

ListModel::ListModel(QObject *parent)
    : ListModelOf(parent)
{
}

ListModel::ListModel(AbstractListItem *prototype, QObject *parent)
    : ListModelOf(prototype, parent)
{
}

ListModel::~ListModel()
{
    // Rows are cleared here because disposeRemoved is pure virtual in the base and could not be
    // called from its destructor.
    delete m_prototype;
    m_prototype = nullptr;
    clear();
}

void ListModel::adopted(AbstractListItem *const &item)
{
    // A row whose QObject parent deletes it first leaves the list, so that
    // the list never keeps a pointer to a deleted row.
    connect(item, &QObject::destroyed, this, &ListModel::forgetDestroyedItem);
}

void ListModel::disposeRemoved(AbstractListItem *const &item)
{
    // The row was disconnected before this call, so its later deletion does not reach
    // forgetDestroyedItem.
    if (m_deleteRemovedItems)
        item->deleteLater();
}

void ListModel::disposeRefused(AbstractListItem *const &item)
{
    item->deleteLater();
}

void ListModel::forgetDestroyedItem(QObject *item)
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (static_cast<QObject *>(m_items.at(row)) != item)
            continue;
        // The item is already inside its QObject destructor. Marking it makes rowItem return null
        // while views react to the removal.
        m_dyingItem = item;
        beginRemoveRows(QModelIndex(), row, row);
        m_items.removeAt(row);
        m_dyingItem = nullptr;
        emit rowCountChanged();
        endRemoveRows();
        return;
    }
}

void ListModel::clear()
{
    removeAllRows();
    emit rowCountChanged();
}

void ListModel::releaseAll()
{
    releaseAllRows();
}

QList<AbstractListItem *> ListModel::findItemsByRoleValue(const QVariant &value, int role) const
{
    QList<AbstractListItem *> found;
    for (AbstractListItem *item : m_items) {
        if (item != m_dyingItem && item->data(role) == value)
            found.append(item);
    }
    return found;
}

} // namespace Datamodels
} // namespace Vantor
