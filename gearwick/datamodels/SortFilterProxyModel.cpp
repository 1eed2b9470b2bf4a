/*
 * Passes filter and sort settings from QML to the Qt proxy and translates proxy rows into source
 * rows.
 */
#include "SortFilterProxyModel.h"

#include <QRegularExpression>

namespace Vantor {
namespace Datamodels {

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QString SortFilterProxyModel::filterFixedString() const
{
    return filterRegularExpression().pattern();
}

void SortFilterProxyModel::setFilterFixedStringProperty(const QString &text)
{
    setFilterFixedString(text);
}

void SortFilterProxyModel::setSortRoleAndSort(int role)
{
    setSortRole(role);
    // Setting the role alone does not start sorting: a proxy keeps the source order until sort()
    // names a column.
    sort(0, Qt::AscendingOrder);
}

int SortFilterProxyModel::indexToSource(int proxyIndex)
{
    return mapToSource(index(proxyIndex, 0)).row();
}

void SortFilterProxyModel::emitLayoutChangedSignal()
{
    // Makes attached views lay out their rows again; nothing is sorted or filtered anew by it.
    emit layoutChanged();
}

void SortFilterProxyModel::onSourceRowsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)
{
}

void SortFilterProxyModel::onSourceRowsMoved(QModelIndex, int, int, QModelIndex, int)
{
}

void SortFilterProxyModel::onSourceRowsInserted(QModelIndex sourceParent, int, int)
{
    mapFromSource(sourceParent);
}

} // namespace Datamodels
} // namespace Vantor
