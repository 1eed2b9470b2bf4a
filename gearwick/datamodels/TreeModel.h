#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include "AbstractTreeItem.h"
#include "TreeRoot.h"

namespace Vantor {
namespace Datamodels {

// The library's first tree model: AbstractTreeItem nodes below a TreeRoot,
// a role table merged from the nodes inserted, and a selected index.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit TreeModel(QObject *parent = nullptr);
    TreeModel(const QStringList &headers, const QString &data, QObject *parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    QModelIndex selectedIndex() const;
    bool setSelectedIndex(const QModelIndex &index);

    bool insertItem(int row, AbstractTreeItem *item, AbstractTreeItem *parent);
    bool insertItemAtIndex(int row, AbstractTreeItem *item, const QModelIndex &parent);
    bool appendItem(AbstractTreeItem *item, AbstractTreeItem *parent);
    bool appendItemAtIndex(AbstractTreeItem *item, const QModelIndex &parent);
    void clear();

    AbstractTreeItem *itemFromIndex(const QModelIndex &index) const;
    void mergeRoleNames(AbstractTreeItem *item);

public slots:
    QObject *getObject(QModelIndex index) const;
    bool isIndexValid(QModelIndex index) const;
    QList<QObject *> parentsObjects(QModelIndex index) const;
    int parentsCount(QModelIndex index) const;
    QModelIndex rootIndex() const;

signals:
    void selectedIndexChanged();

private slots:
    void handleItemChange(int role = 0);

private:
    QModelIndex indexOfNode(const AbstractTreeItem *node) const;
    void refreshChildIndexes(AbstractTreeItem *node);
    bool containsNode(const AbstractTreeItem *node) const;

    TreeRoot *m_rootItem = nullptr;
    QHash<int, QByteArray> m_roleNames;
    QModelIndex m_selectedIndex;
};

} // namespace Datamodels
} // namespace Vantor
