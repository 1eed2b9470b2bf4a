/*
 * Tree node that carries a name, a type and a shared data object, and keeps its children in order.
 * Path and depth are cached values derived from the parent; a rename or a new parent recomputes
 * them down the subtree. Specific signals such as nameChanged are turned into dataChanged with a
 * role, which is what a list model listens to. Nodes taken out of the tree are deleted through the
 * event loop, not at once.
 */
#include "TreeItem_V2.h"

#include <QDebug>
#include <QSet>

#include <utility>

namespace Vantor {
namespace Datamodels {

TreeItem_V2::TreeItem_V2(const QString &name, QSharedPointer<QObject> dataObject, int nodeType,
                         TreeItem_V2 *parentItem)
    : AbstractListItem(parentItem)
    , m_name(name)
    , m_dataObject(std::move(dataObject))
    , m_parentItem(parentItem)
    , m_nodeType(nodeType)
{
    // One hierarchy change touches two roles, so it is announced twice, once for depth and once
    // for path.
    connect(this, &TreeItem_V2::nameChanged, this, [this]() { emit dataChanged(ItemNameRole); });
    connect(this, &TreeItem_V2::hierarchyChanged, this, [this]() { emit dataChanged(DepthRole); });
    connect(this, &TreeItem_V2::hierarchyChanged, this, [this]() { emit dataChanged(PathRole); });
    connect(this, &TreeItem_V2::childrenCountChanged, this, [this]() { emit dataChanged(ChildrenCountRole); });
    // A parent given here sets the path and depth, but the node joins the parent's children only
    // through insertChild or appendChild.
    updatePath();
}

TreeItem_V2::~TreeItem_V2()
{
    // Children whose QObject parent is this node die with it; the others are
    // deleted later. Either way none keeps a pointer to this node.
    for (TreeItem_V2 *childItem : std::as_const(m_children)) {
        if (childItem->parent() != this) {
            // Cleared first because the child's deferred deletion runs after this node is gone.
            childItem->m_parentItem = nullptr;
            childItem->clearChildren();
            childItem->deleteLater();
        }
    }
    m_children.clear();
    m_dataObject.reset();
}

QVariant TreeItem_V2::data(int role) const
{
    switch (role) {
    case ItemNameRole:
        return m_name;
    case ItemDataRole:
        // Hands out a plain pointer that does not keep the object alive; dataObjectPtr gives a
        // share in it.
        return QVariant::fromValue(m_dataObject.data());
    case NodeTypeRole:
        return m_nodeType;
    case DepthRole:
        return m_depth;
    case PathRole:
        return m_path;
    case ChildrenCountRole:
        return childrenCount();
    default:
        return QVariant();
    }
}

bool TreeItem_V2::setData(const QVariant &value, int role)
{
    // Only the name can be written. The result is true even when the new name equals the old one.
    if (role != ItemNameRole)
        return false;
    setName(value.toString());
    return true;
}

QHash<int, QByteArray> TreeItem_V2::roleNames() const
{
    return {
        {ItemNameRole, "itemName"}, {ItemDataRole, "itemData"}, {NodeTypeRole, "nodeType"},
        {DepthRole, "depth"},       {PathRole, "path"},         {ChildrenCountRole, "childrenCount"},
    };
}

int TreeItem_V2::childrenCount() const
{
    return int(m_children.size());
}

TreeItem_V2 *TreeItem_V2::parentItem() const
{
    return m_parentItem;
}

QString TreeItem_V2::path() const
{
    return m_path;
}

int TreeItem_V2::depth() const
{
    return m_depth;
}

TreeItem_V2 *TreeItem_V2::child(int row) const
{
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return m_children.at(row);
}

bool TreeItem_V2::insertChild(TreeItem_V2 *child, int row)
{
    if (!child)
        return false;
    // A row equal to the child count is valid and appends.
    if (row < 0 || row > childrenCount()) {
        qWarning() << Q_FUNC_INFO << "Failed at" << row;
        return false;
    }
    // Sets the tree parent and path but leaves the QObject parent alone, which is why the
    // destructor has to tell the two kinds of children apart.
    child->setParentItem(this);
    m_children.insert(row, child);
    emit childrenCountChanged();
    return true;
}

bool TreeItem_V2::appendChild(TreeItem_V2 *child)
{
    return insertChild(child, childrenCount());
}

bool TreeItem_V2::removeChild(TreeItem_V2 *child)
{
    if (!child || child->parentItem() != this)
        return false;
    if (!m_children.removeOne(child))
        return false;
    // The removed subtree is not handed back to the caller: all of its nodes are deleted once the
    // event loop runs.
    child->clearChildren();
    child->deleteLater();
    emit childrenCountChanged();
    return true;
}

void TreeItem_V2::clearChildren()
{
    // Works depth first, so the nodes below a child are scheduled for deletion before the child
    // itself. The count signal follows even if there were no children.
    for (TreeItem_V2 *childItem : std::as_const(m_children)) {
        childItem->clearChildren();
        childItem->deleteLater();
    }
    m_children.clear();
    emit childrenCountChanged();
}

QObject *TreeItem_V2::dataObject() const
{
    return m_dataObject.data();
}

QSharedPointer<QObject> TreeItem_V2::dataObjectPtr() const
{
    return m_dataObject;
}

int TreeItem_V2::nodeType() const
{
    return m_nodeType;
}

QString TreeItem_V2::getName() const
{
    return m_name;
}

void TreeItem_V2::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    // A node's own path does not contain its name, so only the paths below it change.
    for (TreeItem_V2 *childItem : std::as_const(m_children))
        childItem->updatePath();
}

QList<TreeItem_V2 *> TreeItem_V2::getChildren() const
{
    return m_children;
}

int TreeItem_V2::row() const
{
    if (!m_parentItem)
        return 0;
    // Gives -1 for a node that has a parent but was not inserted into its children. The search is
    // linear in the number of siblings.
    return int(m_parentItem->m_children.indexOf(const_cast<TreeItem_V2 *>(this)));
}

QList<TreeItem_V2 *> TreeItem_V2::parentItems() const
{
    QList<TreeItem_V2 *> ancestors;
    // The result runs from the root down to the direct parent. The set guards against a loop in
    // the parent links, which would never end; a null last entry marks one. If a and b are each
    // other's parent, a yields b, then null.
    QSet<const TreeItem_V2 *> seen{this};
    for (TreeItem_V2 *up = m_parentItem; up; up = up->m_parentItem) {
        if (seen.contains(up)) {
            ancestors.append(nullptr);
            break;
        }
        seen.insert(up);
        ancestors.prepend(up);
    }
    return ancestors;
}

void TreeItem_V2::setParentItem(TreeItem_V2 *parent)
{
    // Null is ignored, so a node cannot be detached through this call.
    if (!parent || parent == m_parentItem)
        return;
    m_parentItem = parent;
    updatePath();
}

void TreeItem_V2::updatePath()
{
    QString newPath;
    int newDepth = 0;
    if (m_parentItem) {
        // The path joins the ancestors' names with dots. A root "a" has an empty path and depth 0,
        // its child "b" has path "a" and depth 1, and a child of "b" has path "a.b" and depth 2.
        newPath = m_parentItem->path();
        if (!newPath.isEmpty())
            newPath += QLatin1Char('.');
        newPath += m_parentItem->getName();
        newDepth = m_parentItem->depth() + 1;
    }
    const bool changed = newPath != m_path;
    // Both values are stored before the signal and the recursion, because the children build
    // theirs from them.
    m_path = newPath;
    m_depth = newDepth;
    if (!changed)
        return;
    emit hierarchyChanged();
    for (TreeItem_V2 *childItem : std::as_const(m_children))
        childItem->updatePath();
}

} // namespace Datamodels
} // namespace Vantor
