#pragma once

#include <QSortFilterProxyModel>

// The profile finder's filter and order: a row passes when every search
// token is found in its search text, its parent's, or (below a folder) the
// name of the folder's parent (the modes of a profile that passes pass
// too); folders come before profiles, modes in their number order,
// everything else by name.
class QSortFixtureProxyModel : public QSortFilterProxyModel
{
public:
    explicit QSortFixtureProxyModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
