// QtKvlSASceneTree: zones and scenes for the stand-alone pages, the one-zone
// selection of scenes and the write mark's clicks.

#include "QtKvlSASceneTree.h"

#include "CArea.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "QKvlStyle.h"
#include "QtKvlSASceneTreeDelegate.h"
#include "QtKvlSASceneTreeItem.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// Gives the fallback when there is no style object or when its palette is too short for the index,
// so the constructor gets a usable colour in either case.
QColor sceneTreeColor(int index, const QColor &fallback)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style && index < style->colorCount() ? style->color(index) : fallback;
}

} // namespace

QtKvlSASceneTree::QtKvlSASceneTree(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("SASceneTree"));
    m_zoneColor = sceneTreeColor(0, QColor(QStringLiteral("#202020")));
    m_sceneColor = sceneTreeColor(49, QColor(QStringLiteral("#252525")));
    m_selectedColor = sceneTreeColor(51, QColor(QStringLiteral("#3A3A3A")));
    // The row separator follows the scheme. The fallback scene colour #252525 has lightness 37,
    // below 128, and takes the darker line; a light scene colour takes #CCCCCC.
    m_lineColor = QColor(m_sceneColor.lightness() < 128 ? QStringLiteral("#1A1A1A") : QStringLiteral("#CCCCCC"));

    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The tree is passed as the delegate's parent because setItemDelegate() takes no ownership.
    // The delegate also reads the row colours back from the tree.
    setItemDelegate(new QtKvlSASceneTreeDelegate(this));
    m_model = new QtKvlSASceneTreeItem(this);
    // setModel() gives the view its selection model and the header its three sections. The resize
    // modes and connectSelection() below depend on these, so they have to come later.
    setModel(m_model);
    header()->hide();
    // With the last section no longer stretching, column 0 takes the spare width and columns 1 and
    // 2 stay as wide as their contents.
    header()->setStretchLastSection(false);
    for (int c = 0; c < 3; ++c)
        header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);

    connect(this, &QAbstractItemView::clicked, this, &QtKvlSASceneTree::onItemClicked);
    connectSelection();
}

QtKvlSASceneTree::~QtKvlSASceneTree() = default;

// Paired with disconnectSelection() around code that changes the selection itself, so that
// onSelectionChanged() does not run in the middle of it. The unique connection keeps a repeated
// call from making the slot run twice per change.
void QtKvlSASceneTree::connectSelection()
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlSASceneTree::onSelectionChanged,
            Qt::UniqueConnection);
}

void QtKvlSASceneTree::disconnectSelection()
{
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QtKvlSASceneTree::onSelectionChanged);
}

// Changes all three columns of the row and leaves the current index where it is. The selection
// model still signals the change, so callers that loop over rows disconnect first.
void QtKvlSASceneTree::selectRow(const QModelIndex &index, bool select)
{
    selectionModel()->select(index, (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                        | QItemSelectionModel::Rows);
}

// ------------------------------------------------------------------- rows

void QtKvlSASceneTree::appendZone(CArea *zone)
{
    // A null zone adds no row. The page and device are read once here and serve the marks of the
    // zone and of its scenes; either may be null, which writeMarkShown() handles.
    if (!m_model || !zone)
        return;
    CSADevicePage *page = currentPage();
    CSADeviceInterface *device = selectedDevice();
    const QList<QStandardItem *> zoneItems =
        m_model->zoneRow(zone, QtKvlSASceneTreeItem::writeMarkShown(nullptr, zone, page, device));
    const QList<CSceneArchi *> scenes = listedScenes(zone);
    // The first row's height, read once per rebuild: asking the view for
    // it lays out every row, which would make the rebuild quadratic.
    if (m_rowHeight <= 0) {
        m_rowHeight = m_model->rowCount() > 0 ? rowHeight(m_model->index(0, 0)) : 0;
        // An empty model has no row to measure, so the height is estimated from the font. Later
        // zones of the same rebuild find m_rowHeight set and reuse it.
        if (m_rowHeight <= 0)
            m_rowHeight = fontMetrics().height() + int(QKvlStyle::scaledValue(4.0f, true));
    }
    const int height = qMax(m_rowHeight, m_model->iconSize());
    // The scene rows go under the zone row before it enters the model, so
    // that the view lays the zone out once.
    for (CSceneArchi *scene : scenes) {
        if (!scene)
            continue;
        zoneItems.first()->appendRow(
            m_model->sceneRow(scene, height, QtKvlSASceneTreeItem::writeMarkShown(scene, zone, page, device)));
    }
    // The model takes ownership of the zone items, and with them the scene rows already attached.
    // The zone's index is valid only from here on, which is why expand() comes afterwards.
    m_model->appendRow(zoneItems);
    if (!m_collapsedZones.contains(zone))
        expand(zoneItems.first()->index());
}

// First half of a rebuild: appendZone() then refills the tree and onTreeUpdate() restores the
// selection. Row height and collapsed zones must be read before the rows go, since both are taken
// from them.
void QtKvlSASceneTree::clearTree()
{
    m_rowHeight = m_model->rowCount() > 0 ? rowHeight(m_model->index(0, 0)) : 0;
    m_collapsedZones.clear();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex index = m_model->index(r, 0);
        if (!isExpanded(index)) {
            if (CArea *zone = QtKvlSASceneTreeItem::zoneOfIndex(index))
                m_collapsedZones << zone;
        }
    }
    // Removing selected rows makes the selection model report a change, and onSelectionChanged()
    // would then empty m_selectedScenes. Blocking its signals keeps that list alive for
    // onTreeUpdate() to reselect from.
    const bool blocked = selectionModel()->blockSignals(true);
    m_model->removeRows(0, m_model->rowCount());
    selectionModel()->blockSignals(blocked);
    m_model->clearPixmapCache();
}

// Searches zone by zone and compares pointers without following them, so a scene that has left the
// tree can be looked up too. The result is in column 0, or invalid if the scene is not listed or
// null.
QModelIndex QtKvlSASceneTree::indexOfScene(const CSceneArchi *scene) const
{
    if (!scene)
        return QModelIndex();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex zone = m_model->index(r, 0);
        for (int c = 0; c < m_model->rowCount(zone); ++c) {
            const QModelIndex index = m_model->index(c, 0, zone);
            if (QtKvlSASceneTreeItem::sceneOfIndex(index) == scene)
                return index;
        }
    }
    return QModelIndex();
}

QModelIndex QtKvlSASceneTree::indexOfZone(const CArea *zone) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex index = m_model->index(r, 0);
        if (zone && QtKvlSASceneTreeItem::zoneOfIndex(index) == zone)
            return index;
    }
    return QModelIndex();
}

// -------------------------------------------------------------- selection

void QtKvlSASceneTree::onItemClicked(const QModelIndex &item)
{
    const QModelIndex first = item.sibling(item.row(), 0);
    CArea *zone = QtKvlSASceneTreeItem::zoneOfIndex(first);
    CSceneArchi *scene = QtKvlSASceneTreeItem::sceneOfIndex(first);
    bool changed = false;
    // Clicking a zone row selects all its scenes. The slot is disconnected so that the clear and
    // the row-by-row selection end in one selectionChanged() rather than one per step. A zone
    // without scene rows skips this branch and leaves the selection alone.
    if (zone && m_model->rowCount(first) > 0) {
        disconnectSelection();
        m_selectedScenes.clear();
        selectionModel()->clearSelection();
        for (int c = 0; c < m_model->rowCount(first); ++c) {
            const QModelIndex child = m_model->index(c, 0, first);
            selectRow(child, true);
            if (CSceneArchi *s = QtKvlSASceneTreeItem::sceneOfIndex(child))
                m_selectedScenes << s;
        }
        connectSelection();
        changed = true;
    } else if (selectionModel()->isSelected(item)) {
        m_selectedScenes.clear();
        CArea *anchor = nullptr;
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        for (const QModelIndex &index : selected) {
            CSceneArchi *s = QtKvlSASceneTreeItem::sceneOfIndex(index);
            if (!s)
                continue;
            if (!anchor && m_selectedScenes.isEmpty())
                anchor = s->area();
            if (s->area() == anchor) {
                // Selected rows report one index per column, so each scene turns up three times
                // and must be added once.
                if (!m_selectedScenes.contains(s))
                    m_selectedScenes << s;
            } else {
                disconnectSelection();
                selectRow(index, false);
                connectSelection();
            }
        }
        changed = true;
    }
    if (changed) {
        emit selectionChanged();
        viewport()->update();
    }
    // Clicks in columns 0 and 1 end with the selection; column 2 goes on to request a write.
    if (item.column() != 2)
        return;
    CSADevicePage *page = currentPage();
    if (!page)
        return;
    if (scene) {
        // A page without a zone accepts a scene of any zone, a page with one accepts its own. With
        // the page on zone A, a click on a scene of zone B emits nothing.
        if (!page->zone() || page->zone() == scene->area())
            emit writeScene(scene, page, -1);
    } else if (zone) {
        if (!page->zone() || page->zone() == zone)
            emit writeAreaScenes(zone, page);
    }
}

// Reduces any new selection to one zone. The previous zone wins while the first scene of the old
// list is still selected: with A1 and A2 selected, adding B1 drops B1 again. A plain click on B1
// deselects A1, so zone B takes over.
void QtKvlSASceneTree::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList s = selectionModel()->selectedIndexes();
    CArea *anchor = nullptr;
    if (!m_selectedScenes.isEmpty()) {
        const QModelIndex row = indexOfScene(m_selectedScenes.first());
        if (row.isValid() && selectionModel()->isSelected(row))
            anchor = m_selectedScenes.first()->area();
    }
    disconnectSelection();
    m_selectedScenes.clear();
    // A separate flag is needed because a scene's area may be null: a null anchor can mean either
    // that no zone is chosen yet or that the chosen scenes have none.
    bool anchored = anchor != nullptr;
    for (const QModelIndex &index : s) {
        CSceneArchi *scene = QtKvlSASceneTreeItem::sceneOfIndex(index);
        if (!scene)
            continue;
        if (!anchored) {
            anchor = scene->area();
            anchored = true;
        }
        if (scene->area() == anchor) {
            if (!m_selectedScenes.contains(scene))
                m_selectedScenes << scene;
        } else {
            selectRow(index, false);
        }
    }
    // Dropping foreign rows can leave the current index on a deselected row, so it moves to a row
    // that stayed selected. If the last one stands at position 3 of the old list and the current
    // index at 6, the last one is taken; if the first one stands after the current index, the
    // first is. NoUpdate keeps the selection itself unchanged.
    const QModelIndexList s2 = selectionModel()->selectedIndexes();
    const QModelIndex current = currentIndex();
    if (!s.isEmpty() && !s2.isEmpty() && current.isValid() && !selectionModel()->isSelected(current)) {
        const QModelIndex last = s2.last().sibling(s2.last().row(), 0);
        const QModelIndex firstIndex = s2.first();
        const int currentPos = s.indexOf(current);
        const int lastPos = s.indexOf(last);
        const int firstPos = s.indexOf(firstIndex);
        if (lastPos >= 0 && lastPos < currentPos)
            selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        else if (firstPos > currentPos)
            selectionModel()->setCurrentIndex(firstIndex, QItemSelectionModel::NoUpdate);
    }
    connectSelection();
    emit selectionChanged();
    viewport()->update();
}

void QtKvlSASceneTree::onTreeUpdate()
{
    // selectRow() would otherwise trigger onSelectionChanged(), which rewrites m_selectedScenes
    // while the loop below is still walking through it.
    disconnectSelection();
    QList<CSceneArchi *> kept;
    for (CSceneArchi *scene : qAsConst(m_selectedScenes)) {
        const QModelIndex index = indexOfScene(scene);
        if (!index.isValid())
            continue;
        kept << scene;
        selectRow(index, true);
    }
    // Only a list that lost its last scenes tells of it: an empty one that
    // stays empty leaves the panel to whatever view filled it since.
    const bool emptied = kept.isEmpty() && !m_selectedScenes.isEmpty();
    // Stored before the signal, so that a receiver calling selectedScenes() sees the new list.
    m_selectedScenes = kept;
    if (emptied)
        emit selectionChanged();
    connectSelection();
}

// ---------------------------------------------------------------- painting

void QtKvlSASceneTree::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.rect = rect;
    if (selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    // The row background goes down first and the base class draws its branch indicators over it.
    // The cast is needed because drawTreeBranch() is a non-const slot.
    const_cast<QtKvlSASceneTree *>(this)->drawTreeBranch(painter, &option);
    QTreeView::drawBranches(painter, rect, index);
}

void QtKvlSASceneTree::drawTreeBranch(QPainter *painter, const QStyleOptionViewItem *optItem)
{
    if (!painter || !optItem)
        return;
    const QRect r = optItem->rect;
    // The row is found from the centre of the rectangle, with x held at 0 or more so that a branch
    // area scrolled out to the left still hits it. Where there is no row, the index has no parent
    // and the zone colour is used.
    const QModelIndex index = indexAt(QPoint(qMax(0, r.center().x()), r.center().y()));
    QColor fill = m_sceneColor;
    if (optItem->state & QStyle::State_Selected)
        fill = m_selectedColor;
    else if (QtKvlSASceneTreeItem::zoneOfIndex(index) || !index.parent().isValid())
        fill = m_zoneColor;
    painter->save();
    painter->fillRect(r, fill);
    int width = int(QKvlStyle::scaledValue(1.0f, true));
    // Rounds the line width down to an even number: 3 becomes 2, and 1 becomes 0, which Qt draws
    // as a one-pixel cosmetic line.
    width -= width % 2;
    painter->setPen(QPen(m_lineColor, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}
