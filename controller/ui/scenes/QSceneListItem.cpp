/*
 * Holds one row per scene and turns row drags into a request to reorder. A drag is written as row
 * numbers by mimeData and read back by draggedRows; dropMimeData then emits rowsDropped and leaves
 * its own rows untouched, so the listener has to carry out the move. Cells are filled from the
 * scene by fillRow, and the scene pointer stored in column 0 leads from any cell back to its
 * scene.
 */
#include "QSceneListItem.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "QKvlStyle.h"
#include "SceneIcons.h"

#include <QDataStream>
#include <QMimeData>
#include <QPixmap>

namespace {
const QString kSceneRowsKey = QStringLiteral("TimeLineScene");
// A drag names at most every row of the table; more is not a drag of ours.
constexpr int kMaxDraggedRows = 100000;
} // namespace

QSceneListItem::QSceneListItem(QObject *parent)
    : QStandardItemModel(0, 6, parent)
    , m_iconSize(QKvlStyle::scaledValue(12))
{
    setObjectName(QStringLiteral("StandardListItem_Big"));
    m_scenario = SceneIcons::icon(70, false);
    m_sequence = SceneIcons::icon(76, false);
    m_dali = SceneIcons::icon(177, false);
    m_preselect = SceneIcons::icon(93, true);
    m_lock = SceneIcons::icon(65, true);
}

// Drops are allowed on the invalid index too, which stands for the space between and below the
// rows.
Qt::ItemFlags QSceneListItem::flags(const QModelIndex &index) const
{
    return (QStandardItemModel::flags(index) & ~Qt::ItemIsEditable) | Qt::ItemIsDragEnabled
           | Qt::ItemIsDropEnabled;
}

// With a move action the view would remove the dragged rows itself after the drop; a copy leaves
// them to the listener of rowsDropped.
Qt::DropActions QSceneListItem::supportedDropActions() const
{
    return Qt::CopyAction;
}

QStringList QSceneListItem::mimeTypes() const
{
    return {kSceneRowsKey};
}

// A selected row arrives as one index per column but is written once, as a 32-bit number. Rows 2
// and 4 make 8 bytes, in the order in which they first appear.
QMimeData *QSceneListItem::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (indexes.isEmpty())
        return data;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (int row : qAsConst(rows))
        stream << qint32(row);
    data->setData(kSceneRowsKey, bytes);
    return data;
}

QList<int> QSceneListItem::draggedRows(const QMimeData *data)
{
    QList<int> rows;
    if (!data || !data->hasFormat(kSceneRowsKey))
        return rows;
    const QByteArray bytes = data->data(kSceneRowsKey);
    QDataStream stream(bytes);
    // A payload cut short keeps the numbers read so far: 6 bytes give one row, then the second
    // read fails and ends the loop.
    while (!stream.atEnd() && rows.size() < kMaxDraggedRows) {
        qint32 row = 0;
        stream >> row;
        if (stream.status() != QDataStream::Ok)
            break;
        rows.append(row);
    }
    return rows;
}

bool QSceneListItem::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (!data || !data->hasFormat(kSceneRowsKey))
        return false;
    const QList<int> rows = draggedRows(data);
    if (action == Qt::IgnoreAction)
        return true;
    // Dropped on a row, the target is that row; between rows, it is the position given; on the
    // empty space below, where both are missing, it is the row count, meaning the end.
    int target = parent.isValid() ? parent.row() : row;
    if (target < 0)
        target = rowCount();
    emit rowsDropped(rows, target);
    return true;
}

// Works from any column of the row; a row without a stored scene gives null.
CSceneArchi *QSceneListItem::sceneOf(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    const QModelIndex first = index.sibling(index.row(), 0);
    return static_cast<CSceneArchi *>(first.data(Qt::UserRole).value<void *>());
}

QPixmap QSceneListItem::iconPixmap(const QIcon &icon, QIcon::Mode mode, QIcon::State state) const
{
    const int size = qRound(m_iconSize);
    return icon.pixmap(QSize(size, size), mode, state);
}

void QSceneListItem::fillRow(int row, int rowHeight, CSceneArchi *scene)
{
    if (!scene || row < 0 || row >= rowCount())
        return;
    // A pixmap with a side of 0 is null and could not be filled, hence at least 1 x 1.
    QPixmap strip(qMax(1, qRound(QKvlStyle::scaledValue(4))), qMax(1, rowHeight));
    strip.fill(scene->area() ? scene->area()->getColor() : QColor(Qt::transparent));
    setData(index(row, 0), strip, Qt::DecorationRole);
    setData(index(row, 0), QVariant::fromValue(static_cast<void *>(scene)), Qt::UserRole);
    // Kinds 1 and 3 share an icon. Kind 2 has a blank duration cell, and its milliseconds role is
    // left empty to match.
    const quint32 kind = scene->kind();
    const QIcon &kindIcon = (kind == 1 || kind == 3) ? m_sequence : kind == 2 ? m_dali : m_scenario;
    setData(index(row, 1), iconPixmap(kindIcon, QIcon::Normal, QIcon::Off), Qt::DecorationRole);
    setData(index(row, 2), scene->getName(), Qt::DisplayRole);
    const KVLTime duration = scene->getDuration();
    setData(index(row, 3), kind == 2 ? QString() : duration.toString(false), Qt::DisplayRole);
    setData(index(row, 3), kind == 2 ? QVariant() : QVariant(duration.totalMsecs()), DurationMsecsRole);
    updateStateIcon(row, scene, 4, false);
    updateStateIcon(row, scene, 5, false);
}

// Columns other than 4 and 5 are ignored, so hover code can pass whichever cell the mouse is over.
void QSceneListItem::updateStateIcon(int row, CSceneArchi *scene, int column, bool hovered)
{
    if (!scene || row < 0 || row >= rowCount() || (column != 4 && column != 5))
        return;
    const bool on = column == 4 ? scene->selectionFlag() : scene->isLocked();
    const QIcon &icon = column == 4 ? m_preselect : m_lock;
    setData(index(row, column),
            iconPixmap(icon, hovered ? QIcon::Active : QIcon::Normal, on ? QIcon::On : QIcon::Off),
            Qt::DecorationRole);
}
