#pragma once

#include <QDebug>
#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include "AbstractListItem.h"
#include "ListModelBase.h"

namespace Vantor {
namespace Datamodels {

// The item a row holds, for the two kinds of rows.
inline AbstractListItem *listRowItem(AbstractListItem *row)
{
    return row;
}

inline AbstractListItem *listRowItem(const QSharedPointer<AbstractListItem> &row)
{
    return row.data();
}

// The rows of a flat list model and every change of them, for rows of type
// Row: a plain pointer to an AbstractListItem (ListModel) or a shared
// pointer to one (SharedPtr_ListModel). What the two kinds do differently
// with a row that leaves is the derived model's: disposeRemoved for a row
// the model held, disposeRefused for one an oversized list never let in,
// and adopted for one that has just come in.
template <typename Row>
class ListModelOf : public ListModelBase
{
public:
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        // The column is not held against the role count: a model without a
        // prototype still has addressable rows.
        if (parent.isValid() || row < 0 || row >= m_items.size() || column < 0)
            return QModelIndex();
        return createIndex(row, column, listRowItem(m_items.at(row)));
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A row has no children: a view (or a model checker) never looks below it.
        return parent.isValid() ? 0 : int(m_items.size());
    }

    bool moveRow(int from, int to) override
    {
        const int rows = rowCount();
        if (from < 0 || from >= rows || to < 0 || to >= rows)
            return false;
        if (from == to)
            return true;
        if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to))
            return false;
        m_items.move(from, to);
        emit rowsMoved(from, to);
        endMoveRows();
        return true;
    }

    void append(const Row &item) { appendList({item}); }

    void appendList(const QList<Row> &items)
    {
        QList<Row> list = acceptable(items, Q_FUNC_INFO);
        if (list.isEmpty())
            return;
        list = makeRoomFor(list, false);
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + int(list.size()) - 1);
        for (const Row &item : list) {
            adopt(item, true);
            m_items.append(item);
            emit rowCountChanged();
        }
        endInsertRows();
    }

    void insert(const int &row, const Row &item)
    {
        if (!item) {
            qWarning() << Q_FUNC_INFO << "null item refused";
            return;
        }
        if (row < 0 || row > rowCount()) {
            qWarning() << Q_FUNC_INFO << "BAD ROW" << row << ", size =" << rowCount();
            return;
        }
        int at = row;
        if (m_maximumSize > 0 && rowCount() >= m_maximumSize) {
            removeRow(0);
            at = qMin(at, rowCount());
        }
        beginInsertRows(QModelIndex(), at, at);
        adopt(item, false);
        m_items.insert(at, item);
        emit rowCountChanged();
        endInsertRows();
    }

    void prepend(const Row &item) { prependList({item}); }

    void prependList(const QList<Row> &items)
    {
        QList<Row> list = acceptable(items, Q_FUNC_INFO);
        if (list.isEmpty())
            return;
        list = makeRoomFor(list, true);
        beginInsertRows(QModelIndex(), 0, int(list.size()) - 1);
        for (const Row &item : list) {
            adopt(item, true);
            m_items.prepend(item);
            emit rowCountChanged();
        }
        endInsertRows();
    }

    bool removeRow(const int &row, const QModelIndex &parent = QModelIndex())
    {
        Q_UNUSED(parent)
        if (row < 0 || row >= rowCount())
            return false;
        beginRemoveRows(QModelIndex(), row, row);
        dispose(m_items.takeAt(row));
        emit rowCountChanged();
        endRemoveRows();
        return true;
    }

    bool removeRows(const int &row, const int &count, const QModelIndex &parent = QModelIndex())
    {
        Q_UNUSED(parent)
        if (row < 0 || count < 1 || row + count > rowCount()) {
            qWarning() << Q_FUNC_INFO << "BAD RANGE (from row" << row << ", count = " << count << ", size ="
                       << rowCount() << ")";
            return false;
        }
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        for (int i = 0; i < count; ++i)
            dispose(m_items.takeAt(row));
        emit rowCountChanged();
        endRemoveRows();
        return true;
    }

    // The row leaves the model, which forgets it; the caller has it.
    Row takeAt(int row)
    {
        if (row < 0 || row >= rowCount()) {
            qWarning() << Q_FUNC_INFO << "BAD ROW" << row << ", size =" << rowCount();
            return Row();
        }
        beginRemoveRows(QModelIndex(), row, row);
        Row item = m_items.takeAt(row);
        releaseItem(listRowItem(item));
        emit rowCountChanged();
        endRemoveRows();
        return item;
    }

    QModelIndex indexFromItem(const AbstractListItem *item) const override
    {
        const int row = rowOf(item);
        if (row < 0) {
            qWarning() << Q_FUNC_INFO << item << "item NOT found";
            return QModelIndex();
        }
        return index(row, 0);
    }

    // The last row whose role holds the value; a null row when none does.
    Row findItemByRoleValue(const QVariant &value, int role) const
    {
        Row found = Row();
        for (const Row &item : m_items) {
            if (listRowItem(item) != m_dyingItem && item->data(role) == value)
                found = item;
        }
        return found;
    }

    // The rows in row order.
    const QList<Row> &items() const { return m_items; }

protected:
    explicit ListModelOf(QObject *parent)
        : ListModelBase(parent)
    {
    }

    ListModelOf(const Row &prototype, QObject *parent)
        : ListModelBase(parent)
        , m_prototype(prototype)
    {
        takeRolesOf(listRowItem(m_prototype));
    }

    AbstractListItem *rowItem(int row) const override
    {
        if (row < 0 || row >= m_items.size() || listRowItem(m_items.at(row)) == m_dyingItem)
            return nullptr;
        return listRowItem(m_items.at(row));
    }

    // The position of the item's row; -1 when the model does not hold it.
    int rowOf(const AbstractListItem *item) const
    {
        for (int row = 0; row < m_items.size(); ++row) {
            if (listRowItem(m_items.at(row)) == item)
                return row;
        }
        return -1;
    }

    // Empties the model in one reset, each row disposed of.
    void removeAllRows()
    {
        beginResetModel();
        while (!m_items.isEmpty())
            dispose(m_items.takeFirst());
        endResetModel();
    }

    // Forgets every row (released, never disposed of) in one reset.
    void releaseAllRows()
    {
        beginResetModel();
        while (!m_items.isEmpty())
            releaseItem(listRowItem(m_items.takeFirst()));
        endResetModel();
    }

    // A row that has come in.
    virtual void adopted(const Row &item) { Q_UNUSED(item) }
    // A row that was in the model and has left it (released already).
    virtual void disposeRemoved(const Row &item) = 0;
    // A row of an oversized incoming list that never came in.
    virtual void disposeRefused(const Row &item) { Q_UNUSED(item) }

    Row m_prototype = Row();
    QList<Row> m_items;
    // The row being deleted by its owner while its removal is announced:
    // only its pointer remains, nothing may be asked of it.
    const QObject *m_dyingItem = nullptr;

private:
    void adopt(const Row &item, bool withRole)
    {
        adoptItem(listRowItem(item), withRole);
        adopted(item);
    }

    void dispose(const Row &item)
    {
        releaseItem(listRowItem(item));
        disposeRemoved(item);
    }

    // What of the incoming list comes in within the size limit, and room
    // for it. An oversized list alone fills the model: its last rows come in
    // (for prepended rows, those that end at the top) and every row leaves.
    // Else the oldest rows leave: the top rows before appended rows, the
    // bottom rows before prepended ones (the newest are at the top).
    QList<Row> makeRoomFor(QList<Row> list, bool atTop)
    {
        if (m_maximumSize <= 0)
            return list;
        if (list.size() > m_maximumSize) {
            list = refuseFirst(list, int(list.size()) - m_maximumSize);
            if (rowCount() > 0)
                removeRows(0, rowCount());
        } else if (rowCount() + list.size() > m_maximumSize) {
            const int excess = rowCount() + int(list.size()) - m_maximumSize;
            removeRows(atTop ? rowCount() - excess : 0, excess);
        }
        return list;
    }

    // The first count rows of the list are refused; the rest is returned.
    QList<Row> refuseFirst(const QList<Row> &list, int count)
    {
        for (int i = 0; i < count; ++i)
            disposeRefused(list.at(i));
        return list.mid(count);
    }

    static QList<Row> acceptable(const QList<Row> &items, const char *function)
    {
        QList<Row> list;
        for (const Row &item : items) {
            if (!item) {
                qWarning() << function << "null item refused";
                continue;
            }
            list.append(item);
        }
        return list;
    }
};

} // namespace Datamodels
} // namespace Vantor
