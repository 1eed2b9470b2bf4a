#pragma once

#include <QAbstractItemModel>
#include <QList>

#include "AbstractListItem.h"

namespace Vantor {
namespace Datamodels {

// Flat model of AbstractListItem rows, owned by the model once inserted.
// The role table comes from a prototype row given at construction.
class ListModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int size READ size NOTIFY rowCountChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(Vantor::Datamodels::AbstractListItem *selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)

public:
    explicit ListModel(QObject *parent = nullptr);
    ListModel(AbstractListItem *prototype, QObject *parent);
    ~ListModel() override;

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

    void append(AbstractListItem *item);
    void appendList(const QList<AbstractListItem *> &items);
    void insert(const int &row, AbstractListItem *item);
    void prepend(AbstractListItem *item);
    void prependList(const QList<AbstractListItem *> &items);
    bool removeRow(const int &row, const QModelIndex &parent = QModelIndex());
    bool removeRows(const int &row, const int &count, const QModelIndex &parent = QModelIndex());
    AbstractListItem *takeAt(int row);
    void clear();
    void releaseAll();

    QModelIndex indexFromItem(const AbstractListItem *item) const;
    AbstractListItem *findItemByRoleValue(const QVariant &value, int role) const;
    QList<AbstractListItem *> findItemsByRoleValue(const QVariant &value, int role) const;
    QString toString() const;

    int maximumSize() const;
    bool setMaximumSize(const int &maximumSize);

    int selectedIndex() const;
    AbstractListItem *selectedItem() const;
    bool setSelectedIndex(const int &index);
    bool setSelectedItem(AbstractListItem *item);

    // The rows in row order (the model keeps them).
    const QList<AbstractListItem *> &items() const { return m_items; }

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
    void adopt(AbstractListItem *item, bool withRole);
    void forgetDestroyedItem(QObject *item);
    void release(AbstractListItem *item);

    AbstractListItem *m_prototype = nullptr;
    QList<AbstractListItem *> m_items;
    int m_maximumSize = -1;
    int m_selectedIndex = -1;
    QHash<int, QByteArray> m_roleNames;
    bool m_deleteRemovedItems = true;
    // The row being deleted by its owner while its removal is announced:
    // only its pointer remains, nothing may be asked of it.
    const QObject *m_dyingItem = nullptr;
};

} // namespace Datamodels
} // namespace Vantor
