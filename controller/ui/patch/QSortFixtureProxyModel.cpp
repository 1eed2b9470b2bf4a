/*
 * Filters and orders the profile finder's tree from the kind and search text that source rows give
 * under two user roles. filterAcceptsRow splits the typed text into tokens and tests them against
 * the row and its ancestors; recursive filtering then keeps the ancestors of a passing row
 * visible. lessThan orders siblings by kind, number or name.
 */
#include "QSortFixtureProxyModel.h"

#include <QRegularExpression>

namespace {
const int sortFixtureKindRole = Qt::UserRole + 2;
const int sortFixtureSearchRole = Qt::UserRole + 3;
} // namespace

QSortFixtureProxyModel::QSortFixtureProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(true);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(Qt::DisplayRole);
    sort(0, Qt::AscendingOrder);
}

bool QSortFixtureProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    static const QRegularExpression separators(QStringLiteral(" |,|-|_"));
    // The pattern is the user's text, taken literally (never run as a
    // regular expression).
    const QStringList tokens = filterRegularExpression().pattern().split(separators, Qt::SkipEmptyParts);
    // Text such as "led par-64" gives led, par and 64; text of separators alone gives no token and
    // hides nothing.
    if (tokens.isEmpty())
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    // The modes of a profile that is shown are shown with it.
    if (row.data(sortFixtureKindRole).toString() == QLatin1String("mode") && sourceParent.isValid())
        return filterAcceptsRow(sourceParent.row(), sourceParent.parent());
    const QString own = row.data(sortFixtureSearchRole).toString();
    const QString parent = sourceParent.data(sortFixtureSearchRole).toString();
    const Qt::CaseSensitivity cs = filterCaseSensitivity();
    const bool underBrand = sourceParent.data(sortFixtureKindRole).toString() == QLatin1String("brand");
    const QString grand = underBrand ? QString() : sourceParent.parent().data(Qt::DisplayRole).toString();
    // Each token may match in a different text, but one found nowhere rejects the row.
    for (const QString &token : tokens) {
        if (!own.contains(token, cs) && !parent.contains(token, cs) && (underBrand || !grand.contains(token, cs)))
            return false;
    }
    return true;
}

bool QSortFixtureProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString leftKind = left.data(sortFixtureKindRole).toString();
    const QString rightKind = right.data(sortFixtureKindRole).toString();
    if (leftKind == rightKind) {
        if (leftKind == QLatin1String("mode")) {
            // Compared as text, "Mode 10" would come before "Mode 2"; as numbers 2 sorts before
            // 10. A name without a number counts as 0.
            const int l = left.data(Qt::DisplayRole).toString().remove(QStringLiteral("Mode ")).toInt();
            const int r = right.data(Qt::DisplayRole).toString().remove(QStringLiteral("Mode ")).toInt();
            return l < r;
        }
        return QString::localeAwareCompare(left.data(Qt::DisplayRole).toString(),
                                           right.data(Qt::DisplayRole).toString())
               < 0;
    }
    // For any other mix of kinds neither row is less than the other.
    return leftKind == QLatin1String("folder") && rightKind == QLatin1String("fixture");
}
