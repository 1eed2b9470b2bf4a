#include "TreeModel.h"

#include <QDebug>
#include <QQmlEngine>

namespace Vantor {
namespace Datamodels {

TreeModel::TreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new TreeRoot())
{
    m_rootItem->setParent(this);
    QQmlEngine::setObjectOwnership(m_rootItem, QQmlEngine::CppOwnership);
    m_selectedIndex = rootIndex();
}

TreeModel::TreeModel(const QStringList &headers, const QString &data, QObject *parent)
    : TreeModel(parent)
{
    Q_UNUSED(headers)
    Q_UNUSED(data)
    m_rootItem->setIndex(rootIndex());
}

TreeModel::~TreeModel()
{
    // Nodes deleted with the root must not report to a model half gone.
    QList<AbstractTreeItem *> nodes = m_rootItem->getChildren();
    for (int i = 0; i < nodes.size(); ++i) {
        QObject::disconnect(nodes.at(i), nullptr, this, nullptr);
        nodes.append(nodes.at(i)->getChildren());
    }
}

QModelIndex TreeModel::rootIndex() const
{
    return createIndex(0, 0, nullptr);
}

AbstractTreeItem *TreeModel::itemFromIndex(const QModelIndex &index) const
{
    if (index.isValid() && index.internalPointer())
        return static_cast<AbstractTreeItem *>(index.internalPointer());
    return m_rootItem;
}

QModelIndex TreeModel::indexOfNode(const AbstractTreeItem *node) const
{
    if (!node || node == m_rootItem || !node->parentItem())
        return QModelIndex();
    const int row = int(node->parentItem()->getChildren().indexOf(const_cast<AbstractTreeItem *>(node)));
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, const_cast<AbstractTreeItem *>(node));
}

void TreeModel::refreshChildIndexes(AbstractTreeItem *node)
{
    // A node's stored index follows its row when siblings come and go.
    const QList<AbstractTreeItem *> children = node->getChildren();
    for (int row = 0; row < children.size(); ++row) {
        if (children.at(row))
            children.at(row)->setIndex(createIndex(row, 0, children.at(row)));
    }
}

bool TreeModel::containsNode(const AbstractTreeItem *node) const
{
    int guard = 0;
    while (node && node != m_rootItem) {
        const AbstractTreeItem *up = node->parentItem();
        if (!up || !up->getChildren().contains(const_cast<AbstractTreeItem *>(node)) || ++guard > 100000)
            return false;
        node = up;
    }
    return node == m_rootItem;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    AbstractTreeItem *childItem = itemFromIndex(parent)->child(row);
    if (!childItem)
        return QModelIndex();
    return createIndex(row, column, childItem);
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    AbstractTreeItem *node = itemFromIndex(index);
    AbstractTreeItem *parentNode = node->parentItem();
    if (parentNode == m_rootItem)
        return QModelIndex();
    if (!parentNode) {
        qWarning() << "TreeModel::parent" << index << "Parent not found";
        return QModelIndex();
    }
    return indexOfNode(parentNode);
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // Only the first column has children, as views expect.
    if (parent.isValid() && parent.column() > 0)
        return 0;
    return itemFromIndex(parent)->childrenCount();
}

int TreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_rootItem->roleNames().size());
}

bool TreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        qWarning() << Q_FUNC_INFO << index << "INVALID !";
        return QVariant();
    }
    return itemFromIndex(index)->data(role);
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (!itemFromIndex(index)->setData(value, role))
        return false;
    emit dataChanged(index, index, {});
    emit dataChanged(index, index, {role});
    return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section)
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return m_rootItem->roleNames().value(role, QByteArrayLiteral("NoHeader"));
}

bool TreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (!m_rootItem->setData(value, role))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TreeModel::insertRows(int row, int count, const QModelIndex &parent)
{
    AbstractTreeItem *node = itemFromIndex(parent);
    if (row < 0 || count < 1 || row > node->childrenCount())
        return false;
    // The node's hook decides whether rows come; views are told by a reset,
    // so that a refusing hook leaves no announced row behind.
    beginResetModel();
    const bool result = node->insertChildren(row, count, m_rootItem->columnCount());
    refreshChildIndexes(node);
    endResetModel();
    return result;
}

bool TreeModel::insertColumns(int column, int count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (column < 0 || count < 1)
        return false;
    beginResetModel();
    const bool result = m_rootItem->insertColumns(column, count);
    endResetModel();
    return result;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex &parent)
{
    AbstractTreeItem *node = itemFromIndex(parent);
    if (row < 0 || count < 1 || row + count > node->childrenCount())
        return false;
    const QModelIndex parentIndex = parent.isValid() && parent.internalPointer() ? parent : QModelIndex();
    beginRemoveRows(parentIndex, row, row + count - 1);
    QList<AbstractTreeItem *> gone;
    for (int i = row; i < row + count; ++i)
        gone.append(node->child(i));
    for (int i = 0; i < gone.size(); ++i) {
        QObject::disconnect(gone.at(i), nullptr, this, nullptr);
        gone.append(gone.at(i)->getChildren());
    }
    const bool result = node->removeChildren(row, count);
    refreshChildIndexes(node);
    endRemoveRows();
    return result;
}

bool TreeModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (column < 0 || count < 1)
        return false;
    beginResetModel();
    const bool result = m_rootItem->removeColumns(column, count);
    endResetModel();
    // Rows go only when columns really went and none is left.
    if (result && m_rootItem->columnCount() == 0 && rowCount() > 0)
        removeRows(0, rowCount(), QModelIndex());
    return result;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> TreeModel::roleNames() const
{
    return m_roleNames;
}

QModelIndex TreeModel::selectedIndex() const
{
    return m_selectedIndex;
}

bool TreeModel::setSelectedIndex(const QModelIndex &index)
{
    if (index == m_selectedIndex)
        return false;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    return true;
}

bool TreeModel::insertItem(int row, AbstractTreeItem *item, AbstractTreeItem *parent)
{
    if (!parent || !item)
        return false;
    if (!containsNode(parent)) {
        qWarning() << Q_FUNC_INFO << "the parent" << parent << "is not in this model";
        return false;
    }
    if (row < 0 || row > parent->childrenCount()) {
        qWarning() << Q_FUNC_INFO << "Failed at" << row;
        return false;
    }
    // A node is built under its parent; it can only be inserted there, once.
    if (item->parentItem() != parent || parent->getChildren().contains(item)) {
        qWarning() << Q_FUNC_INFO << item << "does not belong under" << parent;
        return false;
    }
    beginInsertRows(indexOfNode(parent), row, row);
    const bool result = parent->insertChild(item, row);
    refreshChildIndexes(parent);
    if (result) {
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        connect(item, SIGNAL(dataChanged(int)), this, SLOT(handleItemChange(int)));
        mergeRoleNames(item);
    }
    endInsertRows();
    return result;
}

bool TreeModel::insertItemAtIndex(int row, AbstractTreeItem *item, const QModelIndex &parent)
{
    return insertItem(row, item, itemFromIndex(parent));
}

bool TreeModel::appendItem(AbstractTreeItem *item, AbstractTreeItem *parent)
{
    if (!parent)
        return false;
    return insertItem(parent->childrenCount(), item, parent);
}

bool TreeModel::appendItemAtIndex(AbstractTreeItem *item, const QModelIndex &parent)
{
    return insertItemAtIndex(rowCount(parent), item, parent);
}

void TreeModel::clear()
{
    beginResetModel();
    QList<AbstractTreeItem *> nodes = m_rootItem->getChildren();
    for (int i = 0; i < nodes.size(); ++i) {
        QObject::disconnect(nodes.at(i), nullptr, this, nullptr);
        nodes.append(nodes.at(i)->getChildren());
    }
    m_rootItem->clearChildren();
    endResetModel();
}

void TreeModel::mergeRoleNames(AbstractTreeItem *item)
{
    const QHash<int, QByteArray> roles = item->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        m_roleNames.insert(it.key(), it.value());
}

QObject *TreeModel::getObject(QModelIndex index) const
{
    return itemFromIndex(index);
}

bool TreeModel::isIndexValid(QModelIndex index) const
{
    return index.isValid();
}

QList<QObject *> TreeModel::parentsObjects(QModelIndex index) const
{
    QList<QObject *> objects;
    int guard = 0;
    while (index.isValid() && ++guard < 100000) {
        index = parent(index);
        objects.prepend(getObject(index));
    }
    return objects;
}

int TreeModel::parentsCount(QModelIndex index) const
{
    int count = 0;
    while (index.isValid() && count < 100000) {
        index = parent(index);
        ++count;
    }
    return count;
}

void TreeModel::handleItemChange(int role)
{
    auto *item = qobject_cast<AbstractTreeItem *>(sender());
    if (!item || !containsNode(item))
        return;
    const QModelIndex index = item->index();
    if (index.isValid())
        emit dataChanged(index, index, {role});
}

} // namespace Datamodels
} // namespace Vantor
