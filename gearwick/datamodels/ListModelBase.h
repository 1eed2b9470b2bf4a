#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

#include "AbstractListItem.h"

namespace Vantor {
namespace Datamodels {

// What every flat list model of AbstractListItem rows shares, whatever holds
// its rows: the QML properties and signals, the role table, the selection,
// the size limit, and every call that reaches a row only through rowItem.
// The rows themselves (their storage, insertion and removal) live in
// ListModelOf, the template the list models derive from.
class ListModelBase : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int size READ size NOTIFY rowCountChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(Vantor::Datamodels::AbstractListItem *selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)

public:
    ~ListModelBase() override;

    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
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
    Q_INVOKABLE virtual bool moveRow(int from, int to) = 0;
    Q_INVOKABLE QObject *get(int index) const;

    // The row's index in column 0; invalid (with a warning) when the model
    // does not hold the item.
    virtual QModelIndex indexFromItem(const AbstractListItem *item) const = 0;
    // Every row's text, one line each.
    QString toString() const;

    // At most this many rows (0 or less: no limit); the oldest rows leave
    // first when more come. False when it did not change.
    int maximumSize() const;
    bool setMaximumSize(const int &maximumSize);

    int selectedIndex() const;
    AbstractListItem *selectedItem() const;
    bool setSelectedIndex(const int &index);
    bool setSelectedItem(AbstractListItem *item);

public slots:
    void resetSelection();

signals:
    void selectedIndexChanged();
    void selectedItemChanged();
    void rowCountChanged();
    void rowsMoved(int from, int to);

protected:
    explicit ListModelBase(QObject *parent);

    // The item of a row; null outside the rows and for a row whose item is
    // being deleted.
    virtual AbstractListItem *rowItem(int row) const = 0;
    // The model's roles are the prototype row's; QML never owns the prototype.
    void takeRolesOf(AbstractListItem *prototype);
    // A new row: QML may read it through get() or a role but never owns it,
    // and its dataChanged(int) (withRole) or dataChanged() (a change of role
    // 0) is relayed as a change of its row.
    void adoptItem(AbstractListItem *item, bool withRole);
    // A row that leaves: nothing of it is relayed any more.
    void releaseItem(AbstractListItem *item);

    int m_maximumSize = -1;
    int m_selectedIndex = -1;

private slots:
    void handleItemChange(int role = 0);

private:
    QHash<int, QByteArray> m_roleNames;
};

} // namespace Datamodels
} // namespace Vantor
