/*
 * Serves views and QML from rows it reaches only through the virtual rowItem, so the row storage
 * can differ per derived model. Roles are copied from a prototype, and reads and writes go
 * straight to the row's item. Items report their changes by signal, which handleItemChange turns
 * into a model change for the row they hold at that moment. The selection is a row number here
 * plus a flag on the items, and the two are updated together.
 */
#include "ListModelBase.h"

#include <QDebug>
#include <QQmlEngine>

namespace Vantor {
namespace Datamodels {

ListModelBase::ListModelBase(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ListModelBase::~ListModelBase() = default;

void ListModelBase::takeRolesOf(AbstractListItem *prototype)
{
    // Without a prototype the role table stays empty, so columnCount is 0 as well.
    if (!prototype)
        return;
    QQmlEngine::setObjectOwnership(prototype, QQmlEngine::CppOwnership);
    m_roleNames = prototype->roleNames();
}

void ListModelBase::adoptItem(AbstractListItem *item, bool withRole)
{
    // QML may otherwise take ownership of a parentless object returned from an invokable such as
    // get(), and its garbage collector would delete a row still in the list.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    if (withRole)
        connect(item, SIGNAL(dataChanged(int)), this, SLOT(handleItemChange(int)));
    else
        connect(item, SIGNAL(dataChanged()), this, SLOT(handleItemChange()));
}

void ListModelBase::releaseItem(AbstractListItem *item)
{
    // Cuts the item's connections to this model only; other listeners of the item keep theirs.
    QObject::disconnect(item, nullptr, this, nullptr);
}

QModelIndex ListModelBase::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ListModelBase::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return int(m_roleNames.size());
}

QVariant ListModelBase::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, for which rowItem gives null, so the answer is an empty
    // QVariant.
    const AbstractListItem *item = rowItem(index.row());
    return item ? item->data(role) : QVariant();
}

bool ListModelBase::setData(const QModelIndex &index, const QVariant &value, int role)
{
    AbstractListItem *item = rowItem(index.row());
    if (!item || !item->setData(value, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

bool ListModelBase::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                             const QModelIndex &destinationParent, int destinationChild)
{
    if (count != 1) {
        qWarning() << Q_FUNC_INFO << "not implemented";
        return false;
    }
    if (sourceParent.isValid() || destinationParent.isValid())
        return false;
    return moveRow(sourceRow, destinationChild);
}

QModelIndexList ListModelBase::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                     Qt::MatchFlags flags) const
{
    Q_UNUSED(start)
    Q_UNUSED(hits)
    Q_UNUSED(flags)
    QModelIndexList result;
    // The whole model is searched, whatever start, hits and flags say. A row matches when its role
    // text contains the value in any letter case: "AR" finds "Bar". An empty value matches each
    // row that has an item.
    const QString needle = value.toString();
    for (int row = 0; row < rowCount(); ++row) {
        const AbstractListItem *item = rowItem(row);
        if (item && item->data(role).toString().indexOf(needle, 0, Qt::CaseInsensitive) >= 0)
            result.append(index(row, 0));
    }
    return result;
}

QHash<int, QByteArray> ListModelBase::roleNames() const
{
    return m_roleNames;
}

int ListModelBase::count() const
{
    return rowCount();
}

int ListModelBase::size() const
{
    return rowCount();
}

QObject *ListModelBase::get(int index) const
{
    return rowItem(index);
}

QString ListModelBase::toString() const
{
    QString text;
    for (int row = 0; row < rowCount(); ++row) {
        if (const AbstractListItem *item = rowItem(row))
            text += item->toString() + QLatin1Char('\n');
    }
    return text;
}

int ListModelBase::maximumSize() const
{
    return m_maximumSize;
}

bool ListModelBase::setMaximumSize(const int &maximumSize)
{
    if (maximumSize == m_maximumSize)
        return false;
    // Rows already held stay for now; the limit is applied when rows come in.
    m_maximumSize = maximumSize;
    return true;
}

int ListModelBase::selectedIndex() const
{
    return m_selectedIndex;
}

AbstractListItem *ListModelBase::selectedItem() const
{
    return rowItem(m_selectedIndex);
}

bool ListModelBase::setSelectedIndex(const int &index)
{
    if (index == m_selectedIndex)
        return false;
    // Stored before the flags and signals, so that listeners already read the new selection. An
    // index outside the rows is kept too, and selectedItem is then null.
    m_selectedIndex = index;
    // Clearing the flag on all rows first leaves at most one row selected.
    for (int row = 0; row < rowCount(); ++row) {
        if (AbstractListItem *item = rowItem(row))
            item->setIsSelected(false);
    }
    if (AbstractListItem *item = rowItem(index))
        item->setIsSelected(true);
    emit selectedIndexChanged();
    emit selectedItemChanged();
    return true;
}

bool ListModelBase::setSelectedItem(AbstractListItem *item)
{
    if (!item)
        return false;
    // An item the model does not hold gives a warning and false. False also comes back when its
    // row is already selected.
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return false;
    return setSelectedIndex(index.row());
}

void ListModelBase::resetSelection()
{
    // Unlike setSelectedIndex, this signals even when nothing was selected.
    m_selectedIndex = -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (AbstractListItem *item = rowItem(row))
            item->setIsSelected(false);
    }
    emit selectedIndexChanged();
    emit selectedItemChanged();
}

void ListModelBase::handleItemChange(int role)
{
    // sender() is set only while a signal is being delivered, so this slot must not be called
    // directly. The row is looked up each time because inserts and moves shift it.
    const auto *item = qobject_cast<AbstractListItem *>(sender());
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return;
    emit dataChanged(index, index, {role});
}

} // namespace Datamodels
} // namespace Vantor
