// QStandAloneTableView: the scene table of a stand-alone page.

#include "QStandAloneTableView.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "KvlUndoStack.h"
#include "MoveSASceneCommand.h"
#include "QKvlAction.h"
#include "QKvlMenu.h"
#include "QKvlStyle.h"
#include "QStandAloneModel.h"
#include "QStandAloneStyledItemDelegate.h"
#include "QtKvlSASceneTree.h"
#include "QtKvlSASceneTreeItem.h"
#include "QtKvlWord.h"
#include "RemoveSASceneCommand.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

namespace {

// Rounds to the nearest pixel: a scaled value of 34.5 gives 35.
int tableScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

// Gives an empty icon when there is no style instance.
QIcon tableIcon(int glyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->icon(glyph, false) : QIcon();
}

} // namespace

// The narrow width is set in the initializer because createModel already needs it to size the
// columns.
QStandAloneTableView::QStandAloneTableView(QWidget *parent) : QTableView(parent), m_narrow(tableScaled(40))
{
    setObjectName(QStringLiteral("QStandAloneView"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    horizontalHeader()->setFixedHeight(tableScaled(23));
    // Dragging a row header is how entries are reordered; the header reports it through
    // sectionMoved to onLineMoved.
    verticalHeader()->setSectionsMovable(true);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    m_clockIcon = tableIcon(92);
    m_loopIcon = tableIcon(58);
    m_rowIcon = tableIcon(66);
    setItemDelegate(new QStandAloneStyledItemDelegate(this));

    auto *layout = new QHBoxLayout(this);
    // The layout lays the label over the scene column's empty header.
    layout->setContentsMargins(tableScaled(8), 0, tableScaled(8), 0);
    auto *label = new QLabel(QtKvlWord::tr(QStringLiteral("Scene")), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFixedHeight(tableScaled(23));
    layout->addWidget(label, 0, Qt::AlignTop | Qt::AlignLeft);

    // This order matters: setPage starts by disconnecting from the selection model and reads
    // m_model, so both must exist before it is called.
    createModel(false);
    connectView();
    setPage(nullptr);
}

// Replaces the model, and with it the selection model, so the selection connection has to be made
// again afterwards; the constructor and setPage both follow it with connectView.
void QStandAloneTableView::createModel(bool extended)
{
    if (m_model)
        m_model->deleteLater();
    m_model = new QStandAloneModel(extended, m_clockIcon, m_loopIcon, m_rowIcon, this);
    setModel(m_model);
    // Must come after setModel, which creates the selection model for the new rows. With the
    // former one the model would ask about indexes it does not own.
    m_model->setSelectionSource(selectionModel());
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    applyColumnWidths();
}

// Needs the model to be set, as resize modes can only be given to existing header sections. Kinds
// that are absent from the three-column form yield -1 and are skipped.
void QStandAloneTableView::applyColumnWidths()
{
    QHeaderView *h = horizontalHeader();
    setColumnWidth(m_model->column(QStandAloneModel::DurationColumn), tableScaled(78));
    setColumnWidth(m_model->column(QStandAloneModel::LoopColumn), m_narrow);
    for (int kind : {int(QStandAloneModel::ClockColumn), int(QStandAloneModel::PortColumn)}) {
        const int c = m_model->column(kind);
        if (c >= 0)
            setColumnWidth(c, m_narrow);
    }
    h->setSectionResizeMode(m_model->column(QStandAloneModel::SceneColumn), QHeaderView::Stretch);
    h->setSectionResizeMode(m_model->column(QStandAloneModel::DurationColumn), QHeaderView::Stretch);
    const int jump = m_model->column(QStandAloneModel::JumpColumn);
    if (jump >= 0)
        h->setSectionResizeMode(jump, QHeaderView::ResizeToContents);
}

// The vertical header stays the same across models while the selection model does not. The unique
// flag keeps a repeated call from delivering each signal twice.
void QStandAloneTableView::connectView()
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QStandAloneTableView::onSelectionChanged,
            Qt::UniqueConnection);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &QStandAloneTableView::onLineMoved,
            Qt::UniqueConnection);
}

// Must run while the selection model that was connected is still the current one, thus before
// createModel.
void QStandAloneTableView::disconnectView()
{
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QStandAloneTableView::onSelectionChanged);
    disconnect(verticalHeader(), &QHeaderView::sectionMoved, this, &QStandAloneTableView::onLineMoved);
}

// Rebuilds the table from the page, which may be null for an empty table. It is also the way to
// refresh: calling it with the current page rereads the entries and restores one selected row,
// even if several were selected.
void QStandAloneTableView::setPage(CSADevicePage *page)
{
    // While disconnected, clearing, refilling and reselecting neither emit selectionChanged nor
    // reach onLineMoved, which would push an undo command for a move the user did not make.
    disconnectView();
    // The same page again keeps the selected entry, at whatever row it
    // now stands (a move or its undo); when the entry is gone, its row.
    int keptRow = -1;
    // Serves only for comparison with the new rows and is never dereferenced, since the entry may
    // have been removed.
    CSAConfigScene *keptEntry = nullptr;
    if (page && page == m_page) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) {
            keptRow = selected.first().row();
            keptEntry = QStandAloneModel::entryOfIndex(selected.first());
        }
    }
    m_page = page;
    // Six columns need a device that does not report nativeTsa; without a page or device the table
    // has three.
    const bool extended = page && page->device() && !page->device()->nativeTsa();
    if (extended != m_model->isExtended())
        createModel(extended);
    m_model->removeRows(0, m_model->rowCount());
    // Moved header sections are put back: the rows follow the page's order.
    for (int v = 0; v < verticalHeader()->count(); ++v) {
        if (verticalHeader()->logicalIndex(v) != v)
            verticalHeader()->moveSection(verticalHeader()->visualIndex(v), v);
    }
    if (page) {
        // Entries without a scene add no row, so a row number can be lower than the page index: if
        // entry 1 of three has no scene, entry 2 stands at row 1.
        for (int i = 0; i < page->sceneCount(); ++i)
            m_model->addSceneRow(page->sceneAt(i), m_model->rowCount());
    }
    applyColumnWidths();
    // If the selected entry moved from row 4 to row 1, row 1 is selected; if it is gone, row 4 is,
    // provided the table still has that many rows.
    const int entryRow = rowOfEntry(keptEntry);
    if (entryRow >= 0)
        keptRow = entryRow;
    if (keptRow >= 0 && keptRow < m_model->rowCount())
        selectRow(keptRow);
    connectView();
    viewport()->update();
}

// A selected row reports one index per cell, so the same entry turns up several times and is added
// once. The result follows the selection's order, which need not be the page's.
QList<CSAConfigScene *> QStandAloneTableView::selectedScenes() const
{
    QList<CSAConfigScene *> entries;
    if (!m_page)
        return entries;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        CSAConfigScene *entry = QStandAloneModel::entryOfIndex(index);
        // Only entries the page still holds.
        if (entry && m_page->indexOfEntry(entry) >= 0 && !entries.contains(entry))
            entries << entry;
    }
    return entries;
}

void QStandAloneTableView::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit selectionChanged();
}

// Turns a dragged row header into an undoable move. Moving a section changes only the header's
// visual order, so logicalIndex still addresses the row in the model. Dragging the first of three
// rows to the end arrives as 0, 0, 2 and pushes a move from 0 to 2.
void QStandAloneTableView::onLineMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex)
{
    if (!m_page)
        return;
    // The moved row's entry, from the row itself rather than its position.
    CSAConfigScene *entry = QStandAloneModel::entryOfIndex(m_model->index(logicalIndex, 0));
    // The move is dropped unless the entry's place in the page equals the old visual position and
    // the new one lies within the page, because the command takes both as page indexes.
    if (!entry || m_page->indexOfEntry(entry) != oldVisualIndex || newVisualIndex < 0
        || newVisualIndex >= m_page->sceneCount())
        return;
    pushUndoCommand(new MoveSASceneCommand(entry, m_page, oldVisualIndex, m_page, newVisualIndex, nullptr,
                                           parentWidget()));
    // The refresh the command caused has rebuilt the rows in the page's
    // order (without a receiver the header still shows the moved section):
    // the moved entry's row is found by its entry, not by a row number.
    clearSelection();
    const int row = rowOfEntry(entry);
    selectRow(row >= 0 ? row : logicalIndex);
}

// Compares pointers only, so a null or already removed entry is a valid argument and gives -1.
int QStandAloneTableView::rowOfEntry(const CSAConfigScene *entry) const
{
    for (int r = 0; entry && r < m_model->rowCount(); ++r) {
        if (QStandAloneModel::entryOfIndex(m_model->index(r, 0)) == entry)
            return r;
    }
    return -1;
}

// Shared end of both removal slots. Without a page or entries no command is made, so the undo
// stack gets no empty step.
void QStandAloneTableView::removeEntries(const QList<CSAConfigScene *> &entries)
{
    if (!m_page || entries.isEmpty())
        return;
    auto *command = new RemoveSASceneCommand(entries, m_page);
    // The views are connected before the push, so they already listen if the push runs the
    // command. Null pointers in the list are skipped.
    for (QObject *view : removalViews) {
        if (view)
            connectUpdateView(command, view);
    }
    pushUndoCommand(command);
}

void QStandAloneTableView::onRemoveScenesAction()
{
    removeEntries(selectedScenes());
}

void QStandAloneTableView::onRemoveAllScenesClicked()
{
    if (!m_page)
        return;
    // The entries are gathered before the command exists, so the loop does not walk the page while
    // it changes.
    QList<CSAConfigScene *> all;
    for (int i = 0; i < m_page->sceneCount(); ++i)
        all << m_page->sceneAt(i);
    removeEntries(all);
}

// Removes nothing itself: the keys only emit deleteKeyEvent, and what follows is up to the
// receiver. The event is not passed on to the table.
void QStandAloneTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
        || event->key() == Qt::Key_Backspace) {
        emit deleteKeyEvent();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The base class runs first so that receivers see the updated selection. The signal also comes
// when the click changes nothing, and a click that does change the selection can therefore emit it
// twice.
void QStandAloneTableView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit selectionChanged();
}

// No menu appears unless a selected entry is still in the page. The removal reads the selection
// again when the action is triggered, while exec is still running.
void QStandAloneTableView::contextMenuEvent(QContextMenuEvent *event)
{
    if (selectedScenes().isEmpty())
        return;
    auto *menu = new QKvlMenu(this);
    auto *remove = new QKvlAction(QtKvlWord::tr(QStringLiteral("Delete")), menu);
    connect(remove, &QAction::triggered, this, &QStandAloneTableView::onRemoveScenesAction);
    menu->addAction(remove);
    menu->exec(event->globalPos());
    menu->deleteLater();
}

// ----------------------------------------------------------------- drops

QList<CSceneArchi *> QStandAloneTableView::payloadScenes(const QByteArray &bytes)
{
    QList<CSceneArchi *> scenes;
    for (const QString &uuid : QtKvlSASceneTreeItem::decodeScenes(bytes)) {
        // A scene deleted while it was dragged is left out.
        if (auto *scene = dynamic_cast<CSceneArchi *>(QKvlUuidManager::findObject(uuid)))
            if (!scenes.contains(scene))
                scenes << scene;
    }
    return scenes;
}

// A zone check applies if the page has a zone, or if zones are tied to pages on this device and
// the first scene's area belongs first to another page. Without such a check every scene is taken.
bool QStandAloneTableView::zoneAccepts(CSADevicePage *page, const QList<CSceneArchi *> &scenes)
{
    if (!page || scenes.isEmpty())
        return false;
    const CSAControllerDevice *device = page->device();
    bool applies = page->zone() != nullptr;
    if (!applies && device && device->pagesAreZones()) {
        const QList<CSADevicePage *> linked = device->pagesOfObject(scenes.first()->area());
        applies = !linked.isEmpty() && linked.first() != page;
    }
    if (!applies)
        return true;
    // One mismatch refuses the whole drop: a page of zone A rejects scenes from areas A and B
    // together. A page without a zone refuses a scene whose area is linked first to another page.
    for (CSceneArchi *scene : scenes) {
        if (scene->area() != page->zone())
            return false;
    }
    return true;
}

bool QStandAloneTableView::acceptsSource(const QDropEvent *event) const
{
    // Scenes come from the stand-alone scene tree of this program only.
    return qobject_cast<const QtKvlSASceneTree *>(event->source()) != nullptr
           && event->mimeData()->hasFormat(QtKvlSASceneTreeItem::MimeType);
}

// The base class may accept or ignore the event by its own rules, so the decision is set after it.
// Zones are not checked until the drag moves.
void QStandAloneTableView::dragEnterEvent(QDragEnterEvent *event)
{
    QTableView::dragEnterEvent(event);
    if (acceptsSource(event) && !payloadScenes(event->mimeData()->data(QtKvlSASceneTreeItem::MimeType)).isEmpty())
        event->accept();
    else
        event->ignore();
}

void QStandAloneTableView::dragMoveEvent(QDragMoveEvent *event)
{
    // Qt works out the above or below position only while the indicator is enabled. Turning it off
    // again after the base call keeps Qt's own indicator from being painted next to the one drawn
    // in paintEvent.
    setDropIndicatorShown(true);
    QTableView::dragMoveEvent(event);
    setDropIndicatorShown(false);
    const QList<CSceneArchi *> scenes =
        acceptsSource(event) ? payloadScenes(event->mimeData()->data(QtKvlSASceneTreeItem::MimeType))
                             : QList<CSceneArchi *>();
    // A refused drag also clears the marker left by an earlier move.
    if (scenes.isEmpty() || !zoneAccepts(m_page, scenes)) {
        m_dropRect = QRect();
        event->ignore();
        viewport()->update();
        return;
    }
    event->accept();
    const QModelIndex index = indexAt(event->pos());
    const int last = m_model->columnCount() - 1;
    // No marker is shown over a selected row.
    if (index.isValid() && selectionModel()->isSelected(index)) {
        m_dropRect = QRect();
    } else {
        switch (dropIndicatorPosition()) {
        // QRect corners are inclusive, so a rectangle from top left to top right is one pixel
        // high, not empty, and passes the test in paintEvent. It spans all columns, from 0 to
        // last.
        case QAbstractItemView::AboveItem: {
            const QRect l = visualRect(index.sibling(index.row(), 0));
            const QRect r = visualRect(index.sibling(index.row(), last));
            m_dropRect = QRect(l.topLeft(), r.topRight());
            m_dropBelow = false;
            break;
        }
        case QAbstractItemView::BelowItem: {
            const QRect l = visualRect(index.sibling(index.row(), 0));
            const QRect r = visualRect(index.sibling(index.row(), last));
            m_dropRect = QRect(l.bottomLeft(), r.bottomRight());
            m_dropBelow = true;
            break;
        }
        // Over free space the marker sits under the last row; an empty table sets no new marker.
        case QAbstractItemView::OnViewport: {
            const int row = m_model->rowCount() - 1;
            if (row >= 0) {
                const QRect l = visualRect(m_model->index(row, 0));
                const QRect r = visualRect(m_model->index(row, last));
                m_dropRect = QRect(l.bottomLeft(), r.bottomRight());
            }
            m_dropBelow = false;
            break;
        }
        case QAbstractItemView::OnItem:
            m_dropRect = visualRect(index);
            break;
        }
    }
    viewport()->update();
}

void QStandAloneTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTableView::dragLeaveEvent(event);
    m_dropRect = QRect();
    m_dropBelow = true;
    viewport()->update();
}

// Decodes and checks the payload again, since scenes may have gone since the last move. Adds no
// rows itself: the dropScenes hook receives the scenes, and the marker state is reset whether or
// not the drop is taken.
void QStandAloneTableView::dropEvent(QDropEvent *event)
{
    const QList<CSceneArchi *> scenes =
        acceptsSource(event) ? payloadScenes(event->mimeData()->data(QtKvlSASceneTreeItem::MimeType))
                             : QList<CSceneArchi *>();
    if (!scenes.isEmpty() && zoneAccepts(m_page, scenes)) {
        const QModelIndex index = indexAt(event->pos());
        int row = index.isValid() ? index.row() : -1;
        // Over row 2 with the marker below it, the hook gets 3, and with the marker above it 2.
        // Free space stays -1, because there is no row to add to.
        if (row >= 0 && m_dropBelow)
            row += 1;
        // The hook may be unset, and calling an empty std::function throws.
        if (dropScenes)
            dropScenes(scenes, row);
        // Reported as a copy, so the tree the scenes come from has no reason to treat them as
        // moved away.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    m_dropRect = QRect();
    m_dropBelow = true;
    viewport()->update();
}

// The marker is drawn after the rows so that it lies on top of them; a null rectangle means there
// is none.
void QStandAloneTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_dropRect.isNull() || m_dropRect.isEmpty())
        return;
    QPainter painter(viewport());
    const int unit = tableScaled(1);
    painter.drawRect(m_dropRect.adjusted(unit, unit, -unit, -unit));
}
