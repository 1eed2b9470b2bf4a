#include "SharedPtr_ListModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>

namespace Vantor {
namespace Datamodels {

SharedPtr_ListModel::SharedPtr_ListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

SharedPtr_ListModel::SharedPtr_ListModel(const ItemPtr &prototype, QObject *parent)
    : QAbstractItemModel(parent)
    , m_prototype(prototype)
{
    if (m_prototype) {
        QQmlEngine::setObjectOwnership(m_prototype.data(), QQmlEngine::CppOwnership);
        m_roleNames = m_prototype->roleNames();
    }
}

SharedPtr_ListModel::~SharedPtr_ListModel()
{
    clear();
    m_prototype.reset();
}

QModelIndex SharedPtr_ListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_items.size() || column < 0)
        return QModelIndex();
    return createIndex(row, column, m_items.at(row).data());
}

QModelIndex SharedPtr_ListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int SharedPtr_ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int SharedPtr_ListModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_roleNames.size());
}

QVariant SharedPtr_ListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    return m_items.at(index.row())->data(role);
}

bool SharedPtr_ListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return false;
    if (!m_items.at(index.row())->setData(value, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

bool SharedPtr_ListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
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

QModelIndexList SharedPtr_ListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                           Qt::MatchFlags flags) const
{
    Q_UNUSED(start)
    Q_UNUSED(hits)
    Q_UNUSED(flags)
    QModelIndexList result;
    const QString needle = value.toString();
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->data(role).toString().indexOf(needle, 0, Qt::CaseInsensitive) >= 0)
            result.append(index(row, 0));
    }
    return result;
}

QHash<int, QByteArray> SharedPtr_ListModel::roleNames() const
{
    return m_roleNames;
}

int SharedPtr_ListModel::count() const
{
    return rowCount();
}

int SharedPtr_ListModel::size() const
{
    return rowCount();
}

bool SharedPtr_ListModel::moveRow(int from, int to)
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

QObject *SharedPtr_ListModel::get(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index).data();
}

void SharedPtr_ListModel::adopt(const ItemPtr &item, bool withRole)
{
    QQmlEngine::setObjectOwnership(item.data(), QQmlEngine::CppOwnership);
    if (withRole)
        connect(item.data(), SIGNAL(dataChanged(int)), this, SLOT(handleItemChange(int)));
    else
        connect(item.data(), SIGNAL(dataChanged()), this, SLOT(handleItemChange()));
}

void SharedPtr_ListModel::release(const ItemPtr &item)
{
    QObject::disconnect(item.data(), nullptr, this, nullptr);
}

void SharedPtr_ListModel::dropLater(const ItemPtr &item)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [item]() {}, Qt::QueuedConnection);
}

QList<SharedPtr_ListModel::ItemPtr> SharedPtr_ListModel::acceptable(const QList<ItemPtr> &items,
                                                                     const char *function) const
{
    QList<ItemPtr> list;
    for (const ItemPtr &item : items) {
        if (!item) {
            qWarning() << function << "null item refused";
            continue;
        }
        list.append(item);
    }
    return list;
}

void SharedPtr_ListModel::append(const ItemPtr &item)
{
    appendList({item});
}

void SharedPtr_ListModel::appendList(const QList<ItemPtr> &items)
{
    QList<ItemPtr> list = acceptable(items, Q_FUNC_INFO);
    if (list.isEmpty())
        return;
    if (m_maximumSize > 0) {
        if (list.size() > m_maximumSize) {
            list = list.mid(list.size() - m_maximumSize);
            if (rowCount() > 0)
                removeRows(0, rowCount());
        } else if (rowCount() + list.size() > m_maximumSize) {
            removeRows(0, rowCount() + int(list.size()) - m_maximumSize);
        }
    }
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(list.size()) - 1);
    for (const ItemPtr &item : list) {
        adopt(item, true);
        m_items.append(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

void SharedPtr_ListModel::insert(const int &row, const ItemPtr &item)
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

void SharedPtr_ListModel::prepend(const ItemPtr &item)
{
    prependList({item});
}

void SharedPtr_ListModel::prependList(const QList<ItemPtr> &items)
{
    QList<ItemPtr> list = acceptable(items, Q_FUNC_INFO);
    if (list.isEmpty())
        return;
    if (m_maximumSize > 0) {
        if (list.size() > m_maximumSize) {
            list = list.mid(list.size() - m_maximumSize);
            if (rowCount() > 0)
                removeRows(0, rowCount());
        } else if (rowCount() + list.size() > m_maximumSize) {
            const int excess = rowCount() + int(list.size()) - m_maximumSize;
            removeRows(rowCount() - excess, excess);
        }
    }
    beginInsertRows(QModelIndex(), 0, int(list.size()) - 1);
    for (const ItemPtr &item : list) {
        adopt(item, true);
        m_items.prepend(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

bool SharedPtr_ListModel::removeRow(const int &row, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    ItemPtr item = m_items.takeAt(row);
    release(item);
    dropLater(item);
    item.reset();
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

bool SharedPtr_ListModel::removeRows(const int &row, const int &count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (row < 0 || count < 1 || row + count > rowCount()) {
        qWarning() << Q_FUNC_INFO << "BAD RANGE (from row" << row << ", count = " << count << ", size ="
                   << rowCount() << ")";
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        ItemPtr item = m_items.takeAt(row);
        release(item);
        dropLater(item);
    }
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::takeAt(int row)
{
    if (row < 0 || row >= rowCount()) {
        qWarning() << Q_FUNC_INFO << "BAD ROW" << row << ", size =" << rowCount();
        return ItemPtr();
    }
    beginRemoveRows(QModelIndex(), row, row);
    ItemPtr item = m_items.takeAt(row);
    release(item);
    emit rowCountChanged();
    endRemoveRows();
    return item;
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::itemAt(int row) const
{
    if (row < 0 || row >= m_items.size())
        return ItemPtr();
    return m_items.at(row);
}

void SharedPtr_ListModel::clear()
{
    beginResetModel();
    while (!m_items.isEmpty()) {
        ItemPtr item = m_items.takeFirst();
        release(item);
        dropLater(item);
    }
    endResetModel();
}

int SharedPtr_ListModel::rowOf(const AbstractListItem *item) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item)
            return row;
    }
    return -1;
}

QModelIndex SharedPtr_ListModel::indexFromItem(const AbstractListItem *item) const
{
    const int row = rowOf(item);
    if (row < 0) {
        qWarning() << Q_FUNC_INFO << item << "item NOT found";
        return QModelIndex();
    }
    return index(row, 0);
}

QModelIndex SharedPtr_ListModel::indexFromItem(const ItemPtr &item) const
{
    const int row = rowOf(item.data());
    if (row < 0) {
        qWarning() << Q_FUNC_INFO << "QSharedPointer(" << item.data() << ")"
                   << "item NOT found";
        return QModelIndex();
    }
    return index(row, 0);
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::findItemByRoleValue(const QVariant &value, int role) const
{
    ItemPtr found;
    for (const ItemPtr &item : m_items) {
        if (item->data(role) == value)
            found = item;
    }
    return found;
}

QString SharedPtr_ListModel::toString() const
{
    QString text;
    for (const ItemPtr &item : m_items)
        text += item->toString() + QLatin1Char('\n');
    return text;
}

int SharedPtr_ListModel::maximumSize() const
{
    return m_maximumSize;
}

bool SharedPtr_ListModel::setMaximumSize(const int &maximumSize)
{
    if (maximumSize == m_maximumSize)
        return false;
    m_maximumSize = maximumSize;
    return true;
}

int SharedPtr_ListModel::selectedIndex() const
{
    return m_selectedIndex;
}

AbstractListItem *SharedPtr_ListModel::selectedItem() const
{
    return selectedItemPtr().data();
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::selectedItemPtr() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_items.size())
        return ItemPtr();
    return m_items.at(m_selectedIndex);
}

bool SharedPtr_ListModel::setSelectedIndex(const int &index)
{
    if (index == m_selectedIndex)
        return false;
    m_selectedIndex = index;
    for (const ItemPtr &item : m_items)
        item->setIsSelected(false);
    if (index >= 0 && index < m_items.size())
        m_items.at(index)->setIsSelected(true);
    emit selectedIndexChanged();
    emit selectedItemChanged();
    return true;
}

bool SharedPtr_ListModel::setSelectedItem(AbstractListItem *item)
{
    if (!item)
        return false;
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return false;
    return setSelectedIndex(index.row());
}

void SharedPtr_ListModel::resetSelection()
{
    m_selectedIndex = -1;
    for (const ItemPtr &item : m_items)
        item->setIsSelected(false);
    emit selectedIndexChanged();
    emit selectedItemChanged();
}

void SharedPtr_ListModel::handleItemChange(int role)
{
    const auto *item = qobject_cast<AbstractListItem *>(sender());
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return;
    emit dataChanged(index, index, {role});
}

} // namespace Datamodels
} // namespace Vantor
