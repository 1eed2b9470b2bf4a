/*
 * Sorts and drags the rows of a list model under rules that depend on the tab kind. sort decides
 * whether a column may be sorted at all, and lessThan then compares the objects behind the rows. A
 * drag carries the row numbers as the proxy shows them, plus the proxy it came from. A drop is
 * passed to the source model only if it came from this same proxy.
 */
#include "QCustomSortFilterProxyModel.h"

#include "C2DFrameItem.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "QCustomItemModel.h"

#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QTreeView>

namespace {

// The payload of a list drag, with the proxy it came from.
class FixtureListMimeData : public QMimeData
{
public:
    // Becomes null when the proxy is destroyed, so a later proxy at the same address is not taken
    // for the origin.
    QPointer<const QObject> origin;
};

// The object is kept in column 0, whichever column is being compared; a row without one gives
// null.
void *proxyRowObject(const QAbstractItemModel *model, const QModelIndex &index)
{
    return model->index(index.row(), 0, index.parent()).data(Qt::UserRole).value<void *>();
}

// Mapping names: "Rect#10" after "Rect#2".
bool proxyMappingLess(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('#'));
    const QStringList right = b.split(QLatin1Char('#'));
    // Numbers decide only when both names have a '#' and the same text before it, ignoring case:
    // "Rect#2" comes before "Rect#10", but "Rect#2" and "Circle#1" compare as text.
    if (left.size() < 2 || right.size() < 2 || left.first().compare(right.first(), Qt::CaseInsensitive) != 0)
        return a.compare(b, Qt::CaseInsensitive) < 0;
    return left.at(1).toLongLong() < right.at(1).toLongLong();
}

} // namespace

QCustomSortFilterProxyModel::QCustomSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

QMimeData *QCustomSortFilterProxyModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new FixtureListMimeData;
    data->origin = this;
    if (indexes.isEmpty())
        return data;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // The view passes one index per column, so a selected row comes several times but is
        // written once. These are proxy rows, not source rows; they fit because dropRows first
        // puts the show's list in the visible order.
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    data->setData(QLatin1String(QCustomItemModel::mimeKey()), QCustomItemModel::encodeRows(rows));
    return data;
}

bool QCustomSortFilterProxyModel::isOwnDrag(const QMimeData *data) const
{
    auto *own = dynamic_cast<const FixtureListMimeData *>(data);
    return own && own->origin == this;
}

bool QCustomSortFilterProxyModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                               const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    if (!isOwnDrag(data))
        return false;
    // A drop onto row 3 arrives with that row as parent and gives 3; a drop between rows uses the
    // row passed in. Empty space has neither, row being -1, and means the end. The target stays a
    // proxy row, although the parent is mapped to the source.
    int target = parent.isValid() ? parent.row() : row;
    if (target < 0)
        target = rowCount();
    if (!sourceModel())
        return false;
    return sourceModel()->dropMimeData(data, action, target, column, mapToSource(parent));
}

Qt::ItemFlags QCustomSortFilterProxyModel::flags(const QModelIndex &index) const
{
    if (!sourceModel() || !index.isValid())
        return QSortFilterProxyModel::flags(index);
    return sourceModel()->flags(mapToSource(index));
}

void QCustomSortFilterProxyModel::sort(int column, Qt::SortOrder order)
{
    // A negative column restores the source order and must work for every tab kind, so it bypasses
    // the switch. dropRows relies on this.
    if (column < 0) {
        QSortFilterProxyModel::sort(-1, order);
        return;
    }
    QHeaderView *header = m_view ? m_view->header() : nullptr;
    switch (m_tabKind) {
    case Lights:
    case Canvas:
    case Mappings:
        if (header)
            header->setSortIndicatorShown(true);
        QSortFilterProxyModel::sort(column, order);
        break;
    case Selections:
    case DaliGroups:
        if (column == 0) {
            if (header)
                header->setSortIndicatorShown(true);
            QSortFilterProxyModel::sort(column, order);
        } else if (header) {
            // Other columns of these tabs do not sort: the present order stays and the arrow is
            // hidden, so that it does not mark a column without effect.
            header->setSortIndicatorShown(false);
        }
        break;
    default:
        break;
    }
}

bool QCustomSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Child rows count as equal in both directions, and as the proxy sorts stably they keep their
    // source order.
    if (left.parent().isValid())
        return false;
    const QAbstractItemModel *model = sourceModel();
    void *a = proxyRowObject(model, left);
    void *b = proxyRowObject(model, right);
    if (!a || !b)
        return false;
    switch (m_tabKind) {
    case Lights: {
        auto *fa = static_cast<CFixture *>(a);
        auto *fb = static_cast<CFixture *>(b);
        const bool daliA = fa->getKind() == 1;
        const bool daliB = fb->getKind() == 1;
        // Fixtures of kind 1 come after all others when ascending and before them when descending,
        // whatever the column.
        if (daliA != daliB)
            return daliB;
        // Column 3 compares the addresses themselves. The other columns compare the shown text,
        // where "Spot 10" comes before "Spot 2".
        if (left.column() == 3 && right.column() == 3)
            return *fa->getAddress() < *fb->getAddress();
        return left.data().toString().compare(right.data().toString(), Qt::CaseInsensitive) < 0;
    }
    // The column is not looked at here: sort lets every column of this tab through, and each gives
    // the order by name.
    case Canvas:
        return static_cast<C2DFrameItem *>(a)->name().compare(static_cast<C2DFrameItem *>(b)->name(),
                                                               Qt::CaseInsensitive) < 0;
    case Selections:
        return static_cast<CFixtureBeamSelectionsShowArchi *>(a)->getName().compare(
                   static_cast<CFixtureBeamSelectionsShowArchi *>(b)->getName(), Qt::CaseInsensitive) < 0;
    case Mappings:
        return proxyMappingLess(static_cast<CMappingItem *>(a)->getName(), static_cast<CMappingItem *>(b)->getName());
    case DaliGroups:
        return static_cast<CDaliGroup *>(a)->getName().compare(static_cast<CDaliGroup *>(b)->getName(),
                                                                Qt::CaseInsensitive) < 0;
    default:
        return false;
    }
}
