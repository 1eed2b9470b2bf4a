/*
 * Declares the base of the tree nodes, which adds a parent, ordered children and a model index to
 * a list row. Index and parent index are roles too, so the inherited operator== tells apart nodes
 * that are alike but stand at different places.
 */
#pragma once

#include <QList>
#include <QModelIndex>

#include "AbstractListItem.h"

namespace Vantor {
namespace Datamodels {

// A node of the older TreeModel: it keeps the index the model gave it and a
// hierarchy label of 1-based row numbers that node classes may store.
class AbstractTreeItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex index READ index NOTIFY indexChanged)
    Q_PROPERTY(QModelIndex parentIndex READ parentIndex CONSTANT)
    Q_PROPERTY(int nodeType READ nodeType NOTIFY nodeTypeChanged)
    Q_PROPERTY(QString hierarchy READ hierarchy WRITE setHierarchy NOTIFY hierarchyChanged)

public:
    // Node classes with roles of their own need numbers above 260 and should pass these four on to
    // the base data().
    enum Roles { NodeTypeRole = 257, ParentIndexRole = 258, ItemIndexRole = 259, HierarchyRole = 260 };

    explicit AbstractTreeItem(AbstractTreeItem *parentItem = nullptr);
    ~AbstractTreeItem() override;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    // An override has to include these entries, or toVariantMap() and the comparison pass over
    // them.
    QHash<int, QByteArray> roleNames() const override;

    virtual int childrenCount() const;
    virtual AbstractTreeItem *parentItem() const;
    virtual QModelIndex index() const;
    virtual QModelIndex parentIndex() const;
    virtual bool setIndex(const QModelIndex &index);
    virtual bool setHierarchy(const QString &hierarchy);
    virtual QString hierarchy() const;
    virtual AbstractTreeItem *child(int row) const;
    // Hides QObject::findChildren(), which on a node needs the QObject:: qualifier.
    virtual QList<AbstractTreeItem *> findChildren(const QVariant &value, int role) const;
    virtual int columnCount() const;
    virtual bool insertColumns(int position, int columns);
    virtual bool insertChildren(int position, int count, int columns);
    // Takes over deletion of the child on success; on false the caller still has to deal with it.
    virtual bool insertChild(AbstractTreeItem *child, int row);
    virtual bool removeChildren(int position, int count);
    virtual bool removeColumns(int position, int columns);
    // Also served as NodeTypeRole, so findChildren(type, NodeTypeRole) picks the children of one
    // type.
    virtual int nodeType() const = 0;
    virtual void clearChildren();

    QList<AbstractTreeItem *> getChildren() const;

signals:
    void indexChanged();
    void nodeTypeChanged();
    void hierarchyChanged();

private:
    QModelIndex m_index;
    // Set in the constructor only; a later QObject::setParent() does not change it.
    AbstractTreeItem *m_parentItem = nullptr;
    // In row order: child(row) is the entry at that position.
    QList<AbstractTreeItem *> m_children;
    QString m_hierarchy;
};

} // namespace Datamodels
} // namespace Vantor
