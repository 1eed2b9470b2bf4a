#include "ListModel.h"

#include <QDebug>
#include <QQmlEngine>

namespace Vantor {
namespace Datamodels {

ListModel::ListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ListModel::ListModel(AbstractListItem *prototype, QObject *parent)
    : QAbstractItemModel(parent)
    , m_prototype(prototype)
{
    if (m_prototype) {
        QQmlEngine::setObjectOwnership(m_prototype, QQmlEngine::CppOwnership);
        m_roleNames = m_prototype->roleNames();
    }
}

ListModel::~ListModel()
{
    delete m_prototype;
    m_prototype = nullptr;
    clear();
}

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    // The column is not held against the role count: a model without a
    // prototype still has addressable rows.
    if (parent.isValid() || row < 0 || row >= m_items.size() || column < 0)
        return QModelIndex();
    return createIndex(row, column, m_items.at(row));
}

QModelIndex ListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // A row has no children: a view (or a model checker) never looks below it.
    return parent.isValid() ? 0 : int(m_items.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_roleNames.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size() || m_items.at(index.row()) == m_dyingItem)
        return QVariant();
    return m_items.at(index.row())->data(role);
}

bool ListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0 || index.row() >= m_items.size() || m_items.at(index.row()) == m_dyingItem)
        return false;
    if (!m_items.at(index.row())->setData(value, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

bool ListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                         const QModelIndex &destinationParent, int destinationChild)
{
    if (count != 1) {
        qWarning() << Q_FUNC_INFO << "not implemented";
        return false;
    }
    if (sourceParent.isValid() || destinationParent.isValid())
        return false;
    return moveRow(sourceRow, destinationChild);
}

QModelIndexList ListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                 Qt::MatchFlags flags) const
{
    Q_UNUSED(start)
    Q_UNUSED(hits)
    Q_UNUSED(flags)
    QModelIndexList result;
    const QString needle = value.toString();
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row) != m_dyingItem
            && m_items.at(row)->data(role).toString().indexOf(needle, 0, Qt::CaseInsensitive) >= 0)
            result.append(index(row, 0));
    }
    return result;
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return m_roleNames;
}

int ListModel::count() const
{
    return rowCount();
}

int ListModel::size() const
{
    return rowCount();
}

bool ListModel::moveRow(int from, int to)
{
    const int rows = rowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows)
        return false;
    if (from == to)
        return true;
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to))
        return false;
    m_items.move(from, to);
    emit rowsMoved(from, to);
    endMoveRows();
    return true;
}

QObject *ListModel::get(int index) const
{
    if (index < 0 || index >= m_items.size() || m_items.at(index) == m_dyingItem)
        return nullptr;
    return m_items.at(index);
}

void ListModel::adopt(AbstractListItem *item, bool withRole)
{
    // QML may read the row through get() or a role; it never owns it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    if (withRole)
        connect(item, SIGNAL(dataChanged(int)), this, SLOT(handleItemChange(int)));
    else
        connect(item, SIGNAL(dataChanged()), this, SLOT(handleItemChange()));
    // A row whose QObject parent deletes it first leaves the list, so that
    // the list never keeps a pointer to a deleted row.
    connect(item, &QObject::destroyed, this, &ListModel::forgetDestroyedItem);
}

void ListModel::forgetDestroyedItem(QObject *item)
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (static_cast<QObject *>(m_items.at(row)) != item)
            continue;
        m_dyingItem = item;
        beginRemoveRows(QModelIndex(), row, row);
        m_items.removeAt(row);
        m_dyingItem = nullptr;
        emit rowCountChanged();
        endRemoveRows();
        return;
    }
}

void ListModel::release(AbstractListItem *item)
{
    QObject::disconnect(item, nullptr, this, nullptr);
}

void ListModel::append(AbstractListItem *item)
{
    appendList({item});
}

void ListModel::appendList(const QList<AbstractListItem *> &items)
{
    QList<AbstractListItem *> list;
    for (AbstractListItem *item : items) {
        if (!item) {
            qWarning() << Q_FUNC_INFO << "null item refused";
            continue;
        }
        list.append(item);
    }
    if (list.isEmpty())
        return;
    if (m_maximumSize > 0) {
        if (list.size() > m_maximumSize) {
            // The incoming list alone fills the model: its last rows are kept.
            const int dropped = int(list.size()) - m_maximumSize;
            for (int i = 0; i < dropped; ++i)
                list.at(i)->deleteLater();
            list = list.mid(dropped);
            if (rowCount() > 0)
                removeRows(0, rowCount());
        } else if (rowCount() + list.size() > m_maximumSize) {
            removeRows(0, rowCount() + int(list.size()) - m_maximumSize);
        }
    }
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(list.size()) - 1);
    for (AbstractListItem *item : list) {
        adopt(item, true);
        m_items.append(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

void ListModel::insert(const int &row, AbstractListItem *item)
{
    if (!item) {
        qWarning() << Q_FUNC_INFO << "null item refused";
        return;
    }
    if (row < 0 || row > rowCount()) {
        qWarning() << Q_FUNC_INFO << "BAD ROW" << row << ", size =" << rowCount();
        return;
    }
    int at = row;
    if (m_maximumSize > 0 && rowCount() >= m_maximumSize) {
        removeRow(0);
        at = qMin(at, rowCount());
    }
    beginInsertRows(QModelIndex(), at, at);
    adopt(item, false);
    m_items.insert(at, item);
    emit rowCountChanged();
    endInsertRows();
}

void ListModel::prepend(AbstractListItem *item)
{
    prependList({item});
}

void ListModel::prependList(const QList<AbstractListItem *> &items)
{
    QList<AbstractListItem *> list;
    for (AbstractListItem *item : items) {
        if (!item) {
            qWarning() << Q_FUNC_INFO << "null item refused";
            continue;
        }
        list.append(item);
    }
    if (list.isEmpty())
        return;
    if (m_maximumSize > 0) {
        // Prepended rows are the newest: the rows at the bottom leave first,
        // and of an oversized list only the rows that end at the top stay.
        if (list.size() > m_maximumSize) {
            const int dropped = int(list.size()) - m_maximumSize;
            for (int i = 0; i < dropped; ++i)
                list.at(i)->deleteLater();
            list = list.mid(dropped);
            if (rowCount() > 0)
                removeRows(0, rowCount());
        } else if (rowCount() + list.size() > m_maximumSize) {
            const int excess = rowCount() + int(list.size()) - m_maximumSize;
            removeRows(rowCount() - excess, excess);
        }
    }
    beginInsertRows(QModelIndex(), 0, int(list.size()) - 1);
    for (AbstractListItem *item : list) {
        adopt(item, true);
        m_items.prepend(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

bool ListModel::removeRow(const int &row, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    AbstractListItem *item = m_items.takeAt(row);
    release(item);
    if (m_deleteRemovedItems)
        item->deleteLater();
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

bool ListModel::removeRows(const int &row, const int &count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (row < 0 || count < 1 || row + count > rowCount()) {
        qWarning() << Q_FUNC_INFO << "BAD RANGE (from row" << row << ", count = " << count << ", size ="
                   << rowCount() << ")";
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        AbstractListItem *item = m_items.takeAt(row);
        release(item);
        if (m_deleteRemovedItems)
            item->deleteLater();
    }
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

AbstractListItem *ListModel::takeAt(int row)
{
    if (row < 0 || row >= rowCount()) {
        qWarning() << Q_FUNC_INFO << "BAD ROW" << row << ", size =" << rowCount();
        return nullptr;
    }
    beginRemoveRows(QModelIndex(), row, row);
    AbstractListItem *item = m_items.takeAt(row);
    release(item);
    emit rowCountChanged();
    endRemoveRows();
    return item;
}

void ListModel::clear()
{
    beginResetModel();
    while (!m_items.isEmpty()) {
        AbstractListItem *item = m_items.takeFirst();
        release(item);
        if (m_deleteRemovedItems)
            item->deleteLater();
    }
    endResetModel();
    emit rowCountChanged();
}

void ListModel::releaseAll()
{
    beginResetModel();
    while (!m_items.isEmpty())
        release(m_items.takeFirst());
    endResetModel();
}

QModelIndex ListModel::indexFromItem(const AbstractListItem *item) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row) == item)
            return index(row, 0);
    }
    qWarning() << Q_FUNC_INFO << item << "item NOT found";
    return QModelIndex();
}

AbstractListItem *ListModel::findItemByRoleValue(const QVariant &value, int role) const
{
    AbstractListItem *found = nullptr;
    for (AbstractListItem *item : m_items) {
        if (item != m_dyingItem && item->data(role) == value)
            found = item;
    }
    return found;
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

QString ListModel::toString() const
{
    QString text;
    for (const AbstractListItem *item : m_items) {
        if (item != m_dyingItem)
            text += item->toString() + QLatin1Char('\n');
    }
    return text;
}

int ListModel::maximumSize() const
{
    return m_maximumSize;
}

bool ListModel::setMaximumSize(const int &maximumSize)
{
    if (maximumSize == m_maximumSize)
        return false;
    m_maximumSize = maximumSize;
    return true;
}

int ListModel::selectedIndex() const
{
    return m_selectedIndex;
}

AbstractListItem *ListModel::selectedItem() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_items.size() || m_items.at(m_selectedIndex) == m_dyingItem)
        return nullptr;
    return m_items.at(m_selectedIndex);
}

bool ListModel::setSelectedIndex(const int &index)
{
    if (index == m_selectedIndex)
        return false;
    m_selectedIndex = index;
    for (AbstractListItem *item : m_items) {
        if (item != m_dyingItem)
            item->setIsSelected(false);
    }
    if (index >= 0 && index < m_items.size() && m_items.at(index) != m_dyingItem)
        m_items.at(index)->setIsSelected(true);
    emit selectedIndexChanged();
    emit selectedItemChanged();
    return true;
}

bool ListModel::setSelectedItem(AbstractListItem *item)
{
    if (!item)
        return false;
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return false;
    return setSelectedIndex(index.row());
}

void ListModel::resetSelection()
{
    m_selectedIndex = -1;
    for (AbstractListItem *item : m_items) {
        if (item != m_dyingItem)
            item->setIsSelected(false);
    }
    emit selectedIndexChanged();
    emit selectedItemChanged();
}

void ListModel::handleItemChange(int role)
{
    const auto *item = qobject_cast<AbstractListItem *>(sender());
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return;
    emit dataChanged(index, index, {role});
}

} // namespace Datamodels
} // namespace Vantor
