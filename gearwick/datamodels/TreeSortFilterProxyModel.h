#pragma once

#include "SortFilterProxyModel.h"

namespace Vantor {
namespace Datamodels {

// The sort and filter proxy for tree models, with index mapping for QML.
class TreeSortFilterProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TreeSortFilterProxyModel(QObject *parent = nullptr);

    using SortFilterProxyModel::indexToSource;

public slots:
    QModelIndex indexToSource(QModelIndex proxyIndex);
    QModelIndex indexFromSource(QModelIndex sourceIndex);
};

} // namespace Datamodels
} // namespace Vantor
