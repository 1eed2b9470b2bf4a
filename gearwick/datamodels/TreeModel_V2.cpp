#include "TreeModel_V2.h"

#include <QDebug>
#include <QQmlEngine>

#include <utility>

namespace Vantor {
namespace Datamodels {

TreeModel_V2::TreeModel_V2(QObject *parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new TreeRootItem_V2(this))
{
    QQmlEngine::setObjectOwnership(m_rootItem, QQmlEngine::CppOwnership);
}

TreeModel_V2::~TreeModel_V2()
{
    // The root is a QObject child of the model and goes with it; its nodes
    // are deleted later, so none of them may still report to this model.
    if (m_rootItem) {
        disconnectSubtree(m_rootItem);
        m_rootItem->clearChildren();
    }
}

void TreeModel_V2::disconnectSubtree(TreeItem_V2 *item)
{
    QList<TreeItem_V2 *> subtree{item};
    for (int i = 0; i < subtree.size(); ++i) {
        QObject::disconnect(subtree.at(i), nullptr, this, nullptr);
        subtree.append(subtree.at(i)->getChildren());
    }
}

void TreeModel_V2::flushDeferredChanges()
{
    m_structureChanging = false;
    const QList<QPair<TreeItem_V2 *, int>> changes = std::exchange(m_deferredChanges, {});
    for (const auto &change : changes) {
        if (!containItem(change.first))
            continue;
        const QModelIndex index = indexFromItem(change.first);
        if (index.isValid())
            emit dataChanged(index, index, {change.second});
    }
}

QModelIndex TreeModel_V2::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TreeItem_V2 *parentNode = parent.isValid() ? static_cast<TreeItem_V2 *>(parent.internalPointer()) : m_rootItem;
    if (!parentNode)
        return QModelIndex();
    TreeItem_V2 *childNode = parentNode->child(row);
    if (!childNode)
        return QModelIndex();
    return createIndex(row, column, childNode);
}

QModelIndex TreeModel_V2::parent(const QModelIndex &childIndex) const
{
    if (!childIndex.isValid()) {
        qWarning() << Q_FUNC_INFO << "CHILD INDEX " << childIndex << "INVALID !";
        return QModelIndex();
    }
    auto *node = static_cast<TreeItem_V2 *>(childIndex.internalPointer());
    TreeItem_V2 *parentNode = node ? node->parentItem() : nullptr;
    if (!parentNode || parentNode == m_rootItem)
        return QModelIndex();
    return indexFromItem(parentNode);
}

int TreeModel_V2::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_rootItem ? m_rootItem->childrenCount() : 0;
    if (parent.column() > 0)
        return 0;
    auto *node = static_cast<TreeItem_V2 *>(parent.internalPointer());
    return node ? node->childrenCount() : 0;
}

int TreeModel_V2::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant TreeModel_V2::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        qWarning() << Q_FUNC_INFO << index << "INVALID !";
        return QVariant();
    }
    return static_cast<TreeItem_V2 *>(index.internalPointer())->data(role);
}

bool TreeModel_V2::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) {
        qWarning() << Q_FUNC_INFO << index << "INVALID !";
        return false;
    }
    if (!static_cast<TreeItem_V2 *>(index.internalPointer())->setData(value, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> TreeModel_V2::roleNames() const
{
    return m_rootItem ? m_rootItem->roleNames() : QHash<int, QByteArray>();
}

bool TreeModel_V2::moveItem(TreeItem_V2 *aItem, TreeItem_V2 *aDestinationParent, int aDestinationRow)
{
    if (!aItem || !aDestinationParent || !containItem(aItem) || !containItem(aDestinationParent))
        return false;
    if (aItem == m_rootItem)
        return false;
    TreeItem_V2 *sourceParent = aItem->parentItem();
    const bool sameParent = sourceParent == aDestinationParent;
    const int count = aDestinationParent->childrenCount();
    // Within one parent the node ends at the given row, so the row must be an
    // existing one; under another parent it may also go after the last child.
    if (aDestinationRow < 0 || (sameParent ? aDestinationRow >= count : aDestinationRow > count)) {
        qWarning() << Q_FUNC_INFO << " : destination Row (" << aDestinationRow
                   << ") exceeds destination item's children row count (" << count << ")";
        return false;
    }
    if (!sameParent && (aDestinationParent == aItem || aDestinationParent->parentItems().contains(aItem))) {
        qWarning() << Q_FUNC_INFO << "a node cannot move below itself";
        return false;
    }
    const int sourceRow = aItem->row();
    if (sameParent && sourceRow == aDestinationRow)
        return true;
    const int qtDestination = sameParent && sourceRow < aDestinationRow ? aDestinationRow + 1 : aDestinationRow;
    if (!beginMoveRows(indexFromItem(sourceParent), sourceRow, sourceRow, indexFromItem(aDestinationParent),
                       qtDestination))
        return false;
    m_structureChanging = true;
    sourceParent->m_children.removeAt(sourceRow);
    aDestinationParent->m_children.insert(aDestinationRow, aItem);
    if (!sameParent)
        aItem->setParentItem(aDestinationParent);
    endMoveRows();
    if (!sameParent) {
        emit sourceParent->childrenCountChanged();
        emit aDestinationParent->childrenCountChanged();
    }
    flushDeferredChanges();
    return true;
}

bool TreeModel_V2::moveChildren(TreeItem_V2 *aParentItem, int from, int to)
{
    if (!aParentItem || !containItem(aParentItem))
        return false;
    if (from == to)
        return true;
    const int count = aParentItem->childrenCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return false;
    TreeItem_V2 *childNode = aParentItem->child(from);
    if (!childNode)
        return false;
    return moveItem(childNode, aParentItem, to);
}

void TreeModel_V2::clear()
{
    beginResetModel();
    if (m_rootItem) {
        m_structureChanging = true;
        for (TreeItem_V2 *item : m_rootItem->getChildren())
            disconnectSubtree(item);
        m_rootItem->clearChildren();
        m_deferredChanges.clear();
        m_structureChanging = false;
    }
    endResetModel();
}

TreeItem_V2 *TreeModel_V2::itemAtIndex(QModelIndex index) const
{
    if (!index.isValid()) {
        qWarning() << Q_FUNC_INFO << index << "INVALID !";
        return nullptr;
    }
    return static_cast<TreeItem_V2 *>(index.internalPointer());
}

TreeItem_V2 *TreeModel_V2::rootItem() const
{
    return m_rootItem;
}

int TreeModel_V2::indexDepth(QModelIndex index) const
{
    if (!index.isValid()) {
        qWarning() << Q_FUNC_INFO << index << "INVALID !";
        return 0;
    }
    return static_cast<TreeItem_V2 *>(index.internalPointer())->depth();
}

bool TreeModel_V2::containItem(TreeItem_V2 *item) const
{
    if (!item || !m_rootItem)
        return false;
    const QList<TreeItem_V2 *> ancestors = item->parentItems();
    if (ancestors.isEmpty())
        return item == m_rootItem;
    if (ancestors.first() != m_rootItem || ancestors.contains(nullptr))
        return false;
    // Every link of the chain must hold the node below it: a node built under
    // a parent is not in the tree until it is inserted.
    TreeItem_V2 *below = item;
    for (int i = int(ancestors.size()) - 1; i >= 0; --i) {
        if (!ancestors.at(i)->m_children.contains(below))
            return false;
        below = ancestors.at(i);
    }
    return true;
}

bool TreeModel_V2::insertItem(int row, TreeItem_V2 *item, TreeItem_V2 *parent)
{
    if (!item || !parent)
        return false;
    if (!containItem(parent)) {
        qWarning() << Q_FUNC_INFO << "the parent" << parent << "is not in this model";
        return false;
    }
    if (row < 0 || row > parent->childrenCount()) {
        qWarning() << Q_FUNC_INFO << "Failed at" << row;
        return false;
    }
    if (item == m_rootItem || item == parent || parent->parentItems().contains(item) || containItem(item)) {
        qWarning() << Q_FUNC_INFO << item << "is already in the tree";
        return false;
    }
    beginInsertRows(indexFromItem(parent), row, row);
    m_structureChanging = true;
    const bool result = parent->insertChild(item, row);
    if (result) {
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        connect(item, SIGNAL(dataChanged(int)), this, SLOT(handleItemChange(int)));
    }
    endInsertRows();
    flushDeferredChanges();
    return result;
}

bool TreeModel_V2::appendItem(TreeItem_V2 *item, TreeItem_V2 *parent)
{
    if (!parent)
        return false;
    return insertItem(parent->childrenCount(), item, parent);
}

bool TreeModel_V2::removeItem(TreeItem_V2 *item)
{
    if (!item || item == m_rootItem || !containItem(item))
        return false;
    const int row = item->row();
    TreeItem_V2 *parentNode = item->parentItem();
    beginRemoveRows(indexFromItem(parentNode), row, row);
    // The node and its subtree stop reporting before they go.
    disconnectSubtree(item);
    m_structureChanging = true;
    const bool result = parentNode->removeChild(item);
    endRemoveRows();
    flushDeferredChanges();
    return result;
}

QModelIndex TreeModel_V2::indexFromItem(TreeItem_V2 *item) const
{
    if (!item || item == m_rootItem)
        return QModelIndex();
    const int row = item->row();
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, item);
}

void TreeModel_V2::handleItemChange(int role)
{
    auto *item = qobject_cast<TreeItem_V2 *>(sender());
    if (!item)
        return;
    if (m_structureChanging) {
        m_deferredChanges.append(qMakePair(item, role));
        return;
    }
    if (!containItem(item))
        return;
    const QModelIndex index = indexFromItem(item);
    if (index.isValid())
        emit dataChanged(index, index, {role});
}

} // namespace Datamodels
} // namespace Vantor
