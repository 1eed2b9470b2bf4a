// QStandAloneModel: rows and columns of a stand-alone page's scene table.

#include "QStandAloneModel.h"

#include "CSAConfigScene.h"
#include "CScene.h"
#include "KVLTime.h"
#include "QtKvlWord.h"

#include <QFont>
#include <QItemSelectionModel>

namespace {

QString tableWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

} // namespace

// The base class is given the extended argument itself, since m_extended is set only after the
// base is constructed; column() may be used from the body on.
QStandAloneModel::QStandAloneModel(bool extended, const QIcon &clockIcon, const QIcon &loopIcon,
                                   const QIcon &rowIcon, QObject *parent)
    : QStandardItemModel(0, extended ? 6 : 3, parent), m_extended(extended), m_clockIcon(clockIcon),
      m_loopIcon(loopIcon), m_rowIcon(rowIcon)
{
    setHorizontalHeaderItem(column(SceneColumn), new QStandardItem(QString()));
    setHorizontalHeaderItem(column(DurationColumn), new QStandardItem(tableWord("Duration")));
    setHorizontalHeaderItem(column(LoopColumn), new QStandardItem(tableWord("Loop")));
    if (m_extended) {
        setHorizontalHeaderItem(column(JumpColumn), new QStandardItem(tableWord("Jump to")));
        setHorizontalHeaderItem(column(ClockColumn), new QStandardItem(tableWord("Clock")));
        setHorizontalHeaderItem(column(PortColumn), new QStandardItem(tableWord("Port")));
    }
}

// Kinds double as column numbers, so a present kind maps to itself. JumpColumn gives 3 when
// extended and -1 otherwise; ColumnKinds is tested first because it lies past the last real kind.
int QStandAloneModel::column(int kind) const
{
    if (kind == ColumnKinds)
        return m_extended ? 6 : 3;
    if (kind < 0 || kind > PortColumn)
        return -1;
    if (!m_extended && kind >= JumpColumn)
        return -1;
    return kind;
}

// Works from any cell, as the pointer is looked up in column 0 of the same row. The row does not
// own the entry, so the pointer may outlive it; an invalid index gives null.
CSAConfigScene *QStandAloneModel::entryOfIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    return static_cast<CSAConfigScene *>(index.sibling(index.row(), 0).data(EntryRole).value<void *>());
}

void QStandAloneModel::addSceneRow(CSAConfigScene *entry, int index)
{
    if (!entry || !entry->scene())
        return;
    CScene *scene = entry->scene();
    QList<QStandardItem *> items;
    for (int c = 0; c < column(ColumnKinds); ++c) {
        auto *item = new QStandardItem;
        // Neither editable nor drag or drop enabled: the items can only be selected.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        items << item;
    }
    items[column(SceneColumn)]->setText(scene->getName());
    // Stored as void pointer to CSAConfigScene, the exact type entryOfIndex casts back to; both
    // ends must change together.
    items[column(SceneColumn)]->setData(QVariant::fromValue(static_cast<void *>(entry)), EntryRole);
    items[column(DurationColumn)]->setText(entry->sceneDuration().toString(false));
    // A count of 0 leaves the cell without text, and the delegate draws a glyph there instead.
    const int loops = entry->loopCount();
    if (loops > 0)
        items[column(LoopColumn)]->setText(QString::number(loops));
    if (m_extended) {
        QString jump;
        switch (entry->jumpMode()) {
        case CSAConfigScene::JumpPrevious:
            jump = tableWord("Previous");
            break;
        case CSAConfigScene::JumpNext:
            jump = tableWord("Next");
            break;
        // Other modes show the name of the target entry's scene, or the word for none when the
        // entry or its scene is missing.
        default:
            jump = entry->jumpScene() && entry->jumpScene()->scene() ? entry->jumpScene()->scene()->getName()
                                                                     : tableWord("None");
        }
        items[column(JumpColumn)]->setText(jump);
    }
    // An index outside the table is clamped: with 3 rows, index 9 inserts at row 3, whose header
    // reads 04, and a negative index inserts at row 0.
    const int row = qBound(0, index, rowCount());
    insertRow(row, items);
    auto *header = new QStandardItem(m_rowIcon, QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')));
    setVerticalHeaderItem(row, header);
}

QVariant QStandAloneModel::data(const QModelIndex &index, int role) const
{
    const int c = index.column();
    switch (role) {
    case Qt::TextAlignmentRole:
        return c == column(SceneColumn) ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    case Qt::FontRole:
        // In the three-column form column(JumpColumn) is -1, which matches no real cell.
        if (c == column(SceneColumn) || c == column(DurationColumn) || c == column(JumpColumn)) {
            QFont font;
            font.setWeight(m_selection && m_selection->isSelected(index) ? QFont::DemiBold : QFont::Normal);
            return font;
        }
        return QStandardItemModel::data(index, role);
    // No icon is reported for cells, so the standard painting keeps no room for one; the delegate
    // places the glyphs itself.
    case Qt::DecorationRole:
        return QVariant();
    default:
        return QStandardItemModel::data(index, role);
    }
}
