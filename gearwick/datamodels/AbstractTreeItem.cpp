/*
 * Holds the children, parent pointer and model index of a tree node and answers the four basic
 * roles from them. A child learns its parent in its constructor but appears in the tree only after
 * insertChild() on that parent. Column changes, bulk insertion and storing the hierarchy label are
 * refused here and left to node classes that override them.
 */
#include "AbstractTreeItem.h"

#include <QDebug>

#include <utility>

namespace Vantor {
namespace Datamodels {

// The parent becomes both QObject parent and tree parent, but its child list is not touched.
AbstractTreeItem::AbstractTreeItem(AbstractTreeItem *parentItem)
    : AbstractListItem(parentItem)
    , m_parentItem(parentItem)
{
}

AbstractTreeItem::~AbstractTreeItem()
{
    // The list is taken out first, so it is already empty while the children die. Each delete also
    // takes the child off its QObject parent, so QObject's own cleanup does not delete it again.
    const QList<AbstractTreeItem *> children = std::exchange(m_children, {});
    for (AbstractTreeItem *childItem : children)
        delete childItem;
}

QVariant AbstractTreeItem::data(int role) const
{
    switch (role) {
    case NodeTypeRole:
        return nodeType();
    case ParentIndexRole:
        return parentIndex();
    case ItemIndexRole:
        return index();
    case HierarchyRole:
        return hierarchy();
    default:
        return QVariant();
    }
}

bool AbstractTreeItem::setData(const QVariant &value, int role)
{
    if (role != HierarchyRole)
        return false;
    return setHierarchy(value.toString());
}

QHash<int, QByteArray> AbstractTreeItem::roleNames() const
{
    return {{NodeTypeRole, "nodeType"}, {ParentIndexRole, "parentIndex"}, {ItemIndexRole, "itemIndex"},
            {HierarchyRole, "hierarchy"}};
}

int AbstractTreeItem::childrenCount() const
{
    return int(m_children.size());
}

AbstractTreeItem *AbstractTreeItem::parentItem() const
{
    return m_parentItem;
}

QModelIndex AbstractTreeItem::index() const
{
    return m_index;
}

QModelIndex AbstractTreeItem::parentIndex() const
{
    return m_parentItem ? m_parentItem->index() : QModelIndex();
}

bool AbstractTreeItem::setIndex(const QModelIndex &index)
{
    if (index == m_index)
        return false;
    // Qt does not adjust a stored QModelIndex when rows move, so it holds only until the structure
    // changes and must then be set anew.
    m_index = index;
    return true;
}

bool AbstractTreeItem::setHierarchy(const QString &hierarchy)
{
    Q_UNUSED(hierarchy)
    return false;
}

QString AbstractTreeItem::hierarchy() const
{
    return m_hierarchy;
}

AbstractTreeItem *AbstractTreeItem::child(int row) const
{
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return m_children.at(row);
}

// Looks at direct children only, not at the whole subtree.
QList<AbstractTreeItem *> AbstractTreeItem::findChildren(const QVariant &value, int role) const
{
    QList<AbstractTreeItem *> found;
    for (AbstractTreeItem *childItem : m_children) {
        if (childItem && childItem->data(role) == value)
            found.append(childItem);
    }
    return found;
}

int AbstractTreeItem::columnCount() const
{
    return 0;
}

bool AbstractTreeItem::insertColumns(int position, int columns)
{
    Q_UNUSED(position)
    Q_UNUSED(columns)
    return false;
}

bool AbstractTreeItem::insertChildren(int position, int count, int columns)
{
    Q_UNUSED(position)
    Q_UNUSED(count)
    Q_UNUSED(columns)
    return false;
}

bool AbstractTreeItem::insertChild(AbstractTreeItem *child, int row)
{
    if (!child)
        return false;
    QString label = hierarchy();
    // A row equal to childrenCount() is valid and appends.
    if (row < 0 || row > childrenCount()) {
        qWarning() << Q_FUNC_INFO << "Failed at" << row;
        return false;
    }
    if (!label.isEmpty())
        label += QLatin1Char('.');
    // Row 0 under a parent labelled "2" gives "2.1"; under a parent with an empty label it gives
    // "1".
    label += QString::number(row + 1);
    // The result is ignored, so a node that does not store labels is inserted all the same.
    child->setHierarchy(label);
    m_children.insert(row, child);
    return true;
}

bool AbstractTreeItem::removeChildren(int position, int count)
{
    if (position < 0 || count < 0 || position + count > childrenCount())
        return false;
    // Each take moves the followers up, so the position stays fixed: position 1 and count 2 remove
    // the former rows 1 and 2.
    for (int i = 0; i < count; ++i)
        m_children.takeAt(position)->deleteLater();
    return true;
}

bool AbstractTreeItem::removeColumns(int position, int columns)
{
    Q_UNUSED(position)
    Q_UNUSED(columns)
    return false;
}

void AbstractTreeItem::clearChildren()
{
    // The nodes leave the list at once but live until the event loop deletes them, so pointers
    // still in use in the current call stay valid.
    for (AbstractTreeItem *childItem : std::as_const(m_children))
        childItem->deleteLater();
    m_children.clear();
}

QList<AbstractTreeItem *> AbstractTreeItem::getChildren() const
{
    return m_children;
}

} // namespace Datamodels
} // namespace Vantor
