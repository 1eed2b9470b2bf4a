/*
 * Backs the rule list with standard-item cells and turns a drag of rows into a request to reorder
 * them. A row write compares each picture cell with its ShownRole mark and redraws only on a
 * difference; hovering blanks that mark, so the next write brings the Normal look back. A drag
 * leaves as packed row numbers, returns through dropMimeData and ends in the itemsMoved signal,
 * with the rows still where they were. The rule pointer kept in column 0 ties a row to its rule,
 * and the model neither creates nor deletes rules.
 */
#include "QtKvlTSATriggerListTableItem.h"

#include "CSATrigger.h"
#include "QKvlStyle.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QSet>

namespace {

const QString kMimeType = QStringLiteral("TimeLineTCA");

// The glyphs of the event icons by icon category of the event kind.
constexpr int kEventGlyphs[QtKvlTSATriggerListTableItem::IconCount] = {30, 68, 213, 75, 150, 150, 216, 18, 23, 86, 96};

} // namespace

QtKvlTSATriggerListTableItem::QtKvlTSATriggerListTableItem(QObject *parent)
    : QStandardItemModel(0, 3, parent)
{
    setObjectName(QStringLiteral("StandardListItem_Big"));
    m_iconSize = int(QKvlStyle::scaledValue(12));
    loadIcons();
}

// Clearing first lets a repeated call replace the icons instead of appending a second set. Without
// a style, null icons are still appended, so the list keeps IconCount entries and every icon index
// stays valid.
void QtKvlTSATriggerListTableItem::loadIcons()
{
    m_eventIcons.clear();
    const QKvlStyle *style = QKvlStyle::instance();
    for (int glyph : kEventGlyphs)
        m_eventIcons.append(style ? style->icon(glyph, false) : QIcon());
    m_checkIcon = style ? style->toggleIcon(33, 34, true) : QIcon();
}

// Taking out the editable flag keeps the view from opening an in-place editor. The drop flag is
// added for an invalid index too, so the empty space below the rows accepts a drop.
Qt::ItemFlags QtKvlTSATriggerListTableItem::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QStandardItemModel::flags(index);
    f &= ~Qt::ItemIsEditable;
    return f | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList QtKvlTSATriggerListTableItem::mimeTypes() const
{
    return {kMimeType};
}

// Copy only: after a completed MoveAction the Qt item view removes the dragged rows itself, which
// would lose rules from the list.
Qt::DropActions QtKvlTSATriggerListTableItem::supportedDropActions() const
{
    return Qt::CopyAction;
}

QByteArray QtKvlTSATriggerListTableItem::encodeRows(const QList<int> &rows)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (int row : rows)
        stream << qint32(row);
    return payload;
}

// Keeps the order of first appearance. With 4 rows, a payload of 2, 7, 2 and two stray bytes is 14
// bytes long, so 14 / 4 = 3 numbers are read: 7 is outside, the second 2 is a repeat, and the
// result is just 2.
QList<int> QtKvlTSATriggerListTableItem::decodeRows(const QByteArray &payload) const
{
    QList<int> rows;
    QSet<int> seen;
    QDataStream stream(payload);
    const int count = rowCount();
    // Whole numbers only: a trailing fragment is no row.
    for (int n = payload.size() / 4; n > 0; --n) {
        qint32 row = -1;
        stream >> row;
        if (stream.status() != QDataStream::Ok)
            break;
        if (row < 0 || row >= count || seen.contains(row))
            continue;
        seen.insert(row);
        rows.append(row);
    }
    return rows;
}

QMimeData *QtKvlTSATriggerListTableItem::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (indexes.isEmpty())
        return data;
    QList<int> rows;
    // The view passes one index per cell, so a row selected across its three columns comes three
    // times and is recorded once.
    for (const QModelIndex &index : indexes) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    data->setData(kMimeType, encodeRows(rows));
    return data;
}

bool QtKvlTSATriggerListTableItem::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                               const QModelIndex &parent)
{
    Q_UNUSED(column)
    if (!data || !data->hasFormat(kMimeType))
        return true;
    const QList<int> rows = decodeRows(data->data(kMimeType));
    if (action == Qt::IgnoreAction)
        return true;
    // A drop onto a cell arrives with that cell as parent, so its row becomes the target. A drop
    // between rows has no parent and keeps the row given.
    if (parent.isValid())
        row = parent.row();
    // Empty space gives row -1, which becomes rowCount and means behind the last row; rowCount
    // itself is therefore a valid target.
    if (row < 0 || row > rowCount())
        row = rowCount();
    if (!rows.isEmpty())
        emit itemsMoved(rows, row);
    return true;
}

QPixmap QtKvlTSATriggerListTableItem::checkPixmap(bool on, QIcon::Mode mode) const
{
    return m_checkIcon.pixmap(QSize(m_iconSize, m_iconSize), mode, on ? QIcon::On : QIcon::Off);
}

void QtKvlTSATriggerListTableItem::setTriggerRow(int row, CSATrigger *rule, const QString &name, int state, int icon)
{
    if (!rule || row < 0)
        return;
    // Writing past the end grows the model: row 4 in a list of 2 makes 5 rows, and rows 2 and 3
    // have no rule until they are written.
    if (row >= rowCount())
        setRowCount(row + 1);
    const int iconIndex = qBound(0, icon, IconCount - 1);
    const bool on = state > 0;
    auto cell = [this, row](int column) {
        QStandardItem *it = item(row, column);
        if (!it) {
            it = new QStandardItem;
            setItem(row, column, it);
        }
        return it;
    };
    // A row written again as it is stays untouched: the list is rewritten
    // on every selection.
    QStandardItem *iconItem = cell(0);
    // A new cell has no ShownRole value, which differs from any index, so the first write draws
    // the picture.
    if (iconItem->data(ShownRole) != iconIndex) {
        iconItem->setData(iconIndex, ShownRole);
        iconItem->setData(m_eventIcons.value(iconIndex).pixmap(QSize(m_iconSize, m_iconSize), QIcon::Normal,
                                                               QIcon::Off),
                          Qt::DecorationRole);
    }
    if (iconItem->data(RuleRole).value<CSATrigger *>() != rule)
        iconItem->setData(QVariant::fromValue(rule), RuleRole);
    cell(1)->setData(name, Qt::DisplayRole);
    QStandardItem *checkItem = cell(2);
    if (checkItem->data(ShownRole) != int(on)) {
        checkItem->setData(int(on), ShownRole);
        checkItem->setData(checkPixmap(on, QIcon::Normal), Qt::DecorationRole);
        checkItem->setData(on, RuleRole);
    }
}

void QtKvlTSATriggerListTableItem::setActiveCellHovered(int row, CSATrigger *rule, int column, bool on)
{
    QStandardItem *cell = item(row, column);
    // The row may have been given to another rule since the hover began; the look is then left
    // alone.
    if (!cell || !rule || triggerAtRow(row) != rule)
        return;
    cell->setData(checkPixmap(cell->data(RuleRole).toBool(), on ? QIcon::Active : QIcon::Normal), Qt::DecorationRole);
    // The next write of the row draws the Normal look again.
    cell->setData(QVariant(), ShownRole);
}

CSATrigger *QtKvlTSATriggerListTableItem::triggerAtRow(int row) const
{
    const QStandardItem *cell = item(row, 0);
    return cell ? cell->data(RuleRole).value<CSATrigger *>() : nullptr;
}
