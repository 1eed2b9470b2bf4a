#include "TreeSortFilterProxyModel.h"

namespace Vantor {
namespace Datamodels {

TreeSortFilterProxyModel::TreeSortFilterProxyModel(QObject *parent)
    : SortFilterProxyModel(parent)
{
}

QModelIndex TreeSortFilterProxyModel::indexToSource(QModelIndex proxyIndex)
{
    return mapToSource(proxyIndex);
}

QModelIndex TreeSortFilterProxyModel::indexFromSource(QModelIndex sourceIndex)
{
    return mapFromSource(sourceIndex);
}

} // namespace Datamodels
} // namespace Vantor
