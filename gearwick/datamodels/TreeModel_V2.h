#pragma once

#include <QAbstractItemModel>

#include "TreeItem_V2.h"
#include "TreeRootItem_V2.h"

namespace Vantor {
namespace Datamodels {

// Item model over a tree of TreeItem_V2 nodes below an invisible root; one
// column, the node's roles forwarded from the node behind each index.
class TreeModel_V2 : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeModel_V2(QObject *parent = nullptr);
    ~TreeModel_V2() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &childIndex) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool moveItem(Vantor::Datamodels::TreeItem_V2 *aItem,
                              Vantor::Datamodels::TreeItem_V2 *aDestinationParent, int aDestinationRow);
    Q_INVOKABLE bool moveChildren(Vantor::Datamodels::TreeItem_V2 *aParentItem, int from, int to);
    Q_INVOKABLE void clear();
    Q_INVOKABLE Vantor::Datamodels::TreeItem_V2 *itemAtIndex(QModelIndex index) const;
    Q_INVOKABLE Vantor::Datamodels::TreeItem_V2 *rootItem() const;
    Q_INVOKABLE int indexDepth(QModelIndex index) const;
    Q_INVOKABLE bool containItem(Vantor::Datamodels::TreeItem_V2 *item) const;

    bool insertItem(int row, TreeItem_V2 *item, TreeItem_V2 *parent);
    bool appendItem(TreeItem_V2 *item, TreeItem_V2 *parent);
    bool removeItem(TreeItem_V2 *item);
    QModelIndex indexFromItem(TreeItem_V2 *item) const;

private slots:
    void handleItemChange(int role = 0);

private:
    void disconnectSubtree(TreeItem_V2 *item);
    void flushDeferredChanges();

    TreeRootItem_V2 *m_rootItem = nullptr;
    // Changes reported by nodes while rows are being inserted, removed or
    // moved reach the views after the structural change is complete.
    bool m_structureChanging = false;
    QList<QPair<TreeItem_V2 *, int>> m_deferredChanges;
};

} // namespace Datamodels
} // namespace Vantor
