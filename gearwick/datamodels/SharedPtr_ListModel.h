#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QSharedPointer>

#include "AbstractListItem.h"

namespace Vantor {
namespace Datamodels {

// Flat model whose rows are shared pointers: a row keeps its item alive, and
// so does any further reference handed out.
class SharedPtr_ListModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int size READ size NOTIFY rowCountChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(Vantor::Datamodels::AbstractListItem *selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)

public:
    using ItemPtr = QSharedPointer<AbstractListItem>;

    explicit SharedPtr_ListModel(QObject *parent = nullptr);
    SharedPtr_ListModel(const ItemPtr &prototype, QObject *parent);
    ~SharedPtr_ListModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int count() const;
    Q_INVOKABLE int size() const;
    Q_INVOKABLE bool moveRow(int from, int to);
    Q_INVOKABLE QObject *get(int index) const;

    void append(const ItemPtr &item);
    void appendList(const QList<ItemPtr> &items);
    void insert(const int &row, const ItemPtr &item);
    void prepend(const ItemPtr &item);
    void prependList(const QList<ItemPtr> &items);
    bool removeRow(const int &row, const QModelIndex &parent = QModelIndex());
    bool removeRows(const int &row, const int &count, const QModelIndex &parent = QModelIndex());
    ItemPtr takeAt(int row);
    ItemPtr itemAt(int row) const;
    void clear();

    QModelIndex indexFromItem(const AbstractListItem *item) const;
    QModelIndex indexFromItem(const ItemPtr &item) const;
    ItemPtr findItemByRoleValue(const QVariant &value, int role) const;
    QString toString() const;

    int maximumSize() const;
    bool setMaximumSize(const int &maximumSize);

    int selectedIndex() const;
    AbstractListItem *selectedItem() const;
    ItemPtr selectedItemPtr() const;
    bool setSelectedIndex(const int &index);
    bool setSelectedItem(AbstractListItem *item);

    const QList<ItemPtr> &items() const { return m_items; }

public slots:
    void resetSelection();

signals:
    void selectedIndexChanged();
    void selectedItemChanged();
    void rowCountChanged();
    void rowsMoved(int from, int to);

private slots:
    void handleItemChange(int role = 0);

private:
    int rowOf(const AbstractListItem *item) const;
    void adopt(const ItemPtr &item, bool withRole);
    void release(const ItemPtr &item);
    // Drops the model's reference once control is back in the event loop, so
    // that an item QML may still hold never goes while a view is being told.
    static void dropLater(const ItemPtr &item);
    QList<ItemPtr> acceptable(const QList<ItemPtr> &items, const char *function) const;

    ItemPtr m_prototype;
    QList<ItemPtr> m_items;
    int m_maximumSize = -1;
    int m_selectedIndex = -1;
    QHash<int, QByteArray> m_roleNames;
};

} // namespace Datamodels
} // namespace Vantor
