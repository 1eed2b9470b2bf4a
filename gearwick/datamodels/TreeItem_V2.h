#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include "AbstractListItem.h"

namespace Vantor {
namespace Datamodels {

// One node of a TreeModel_V2: a name, a shared payload object and the child
// nodes. The node's path is the dotted list of its ancestors' names.
class TreeItem_V2 : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int nodeType READ nodeType CONSTANT)
    Q_PROPERTY(QString path READ path NOTIFY hierarchyChanged)
    Q_PROPERTY(int depth READ depth NOTIFY hierarchyChanged)
    Q_PROPERTY(int childrenCount READ childrenCount NOTIFY childrenCountChanged)

public:
    enum Roles {
        ItemNameRole = 256,
        ItemDataRole = 257,
        NodeTypeRole = 258,
        DepthRole = 259,
        PathRole = 260,
        ChildrenCountRole = 261,
    };

    TreeItem_V2(const QString &name, QSharedPointer<QObject> dataObject, int nodeType, TreeItem_V2 *parentItem);
    ~TreeItem_V2() override;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    virtual int childrenCount() const;
    virtual TreeItem_V2 *parentItem() const;
    virtual QString path() const;
    virtual int depth() const;
    virtual TreeItem_V2 *child(int row) const;
    virtual bool insertChild(TreeItem_V2 *child, int row);
    virtual bool appendChild(TreeItem_V2 *child);
    virtual bool removeChild(TreeItem_V2 *child);
    virtual void clearChildren();
    virtual QObject *dataObject() const;
    virtual QSharedPointer<QObject> dataObjectPtr() const;
    virtual int nodeType() const;
    virtual QString getName() const;
    virtual void setName(const QString &name);

    QList<TreeItem_V2 *> getChildren() const;
    int row() const;
    QList<TreeItem_V2 *> parentItems() const;
    void setParentItem(TreeItem_V2 *parent);
    void updatePath();

signals:
    void nameChanged();
    void hierarchyChanged();
    void childrenCountChanged();

private:
    friend class TreeModel_V2;

    QString m_name;
    QSharedPointer<QObject> m_dataObject;
    TreeItem_V2 *m_parentItem = nullptr;
    QList<TreeItem_V2 *> m_children;
    QString m_path;
    int m_depth = 0;
    int m_nodeType = 0;
};

} // namespace Datamodels
} // namespace Vantor
