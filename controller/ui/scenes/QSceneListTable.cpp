/*
 * Presents the scenes as selectable rows and turns user input into signals or undo commands. The
 * selection exists twice, as the view's selection and as the scene list m_selected;
 * onSelectionChanged carries changes from the view to the list, and selectScene works in both
 * directions. m_anchor is the fixed end of Shift ranges and m_current the row the arrow keys start
 * from; both are kept here, apart from the view's own current index. Renaming and reordering go
 * through commands, while deleting, duplicating, preselecting and locking are only signalled.
 */
#include "QSceneListTable.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "ChangeSceneCommand.h"
#include "KvlUndoStack.h"
#include "MoveSceneCommand.h"
#include "QDialogGetText.h"
#include "QIconDelegate.h"
#include "QKvlMenu.h"
#include "QKvlStyle.h"
#include "QSceneListItem.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"
#include "SceneZoneNames.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>

namespace {
QString sceneListWord(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QTrovaPro2MainWindow *sceneListWindow(const QWidget *widget)
{
    return widget ? QTrovaPro2MainWindow::containing(widget) : nullptr;
}
} // namespace

QSceneListTable::QSceneListTable(QWidget *parent)
    : QTableView(parent)
    , m_model(new QSceneListItem(this))
{
    setObjectName(QStringLiteral("QSceneListView"));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setItemDelegate(new QIconDelegate(this));
    // Must come before the header and selection set-up below: the column sections exist only once
    // the model is set, and setting a model gives the view a new selection model.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows are chosen (with the arrows): Tab goes on to the next
    // control rather than from cell to cell.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setMouseTracking(true);

    const int twelve = qRound(QKvlStyle::scaledValue(12));
    horizontalHeader()->setMinimumSectionSize(twelve);
    setShowGrid(false);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, twelve);
    for (int column : {1, 3, 4, 5})
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(qRound(QKvlStyle::scaledValue(20)));
    verticalHeader()->hide();

    connect(m_model, &QStandardItemModel::itemChanged, this, &QSceneListTable::onItemChanged);
    connect(m_model, &QSceneListItem::rowsDropped, this, &QSceneListTable::moveRows);
    connect(this, &QAbstractItemView::clicked, this, &QSceneListTable::onItemClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QSceneListTable::onSelectionChanged);
}

QSceneListTable::~QSceneListTable() = default;

CSceneArchi *QSceneListTable::sceneAt(const QModelIndex &index) const
{
    return QSceneListItem::sceneOf(index);
}

// Appends a row at the end. The change handler is disconnected meanwhile, because filling the name
// cell would otherwise reach onItemChanged and be written back to the scene as if it were a
// rename.
void QSceneListTable::addSceneRow(CSceneArchi *scene)
{
    if (!scene)
        return;
    disconnect(m_model, &QStandardItemModel::itemChanged, this, &QSceneListTable::onItemChanged);
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    // A row that reports no height, such as a hidden one, takes the default, so that the colour
    // strip still has a usable size.
    m_model->fillRow(row, rowHeight(row) > 0 ? rowHeight(row) : verticalHeader()->defaultSectionSize(), scene);
    connect(m_model, &QStandardItemModel::itemChanged, this, &QSceneListTable::onItemChanged);
}

void QSceneListTable::clearRows()
{
    // The hover cell is forgotten before its row goes away.
    m_hover = QPersistentModelIndex();
    m_model->removeRows(0, m_model->rowCount());
}

void QSceneListTable::removeSceneRow(int row)
{
    m_model->removeRow(row);
}

// Clearing the view's selection already removes the deselected scenes from m_selected through
// onSelectionChanged. With resync the list is then rebuilt from the empty selection, which also
// drops scenes that had no selected row.
void QSceneListTable::clearSelectedScenes(bool resync)
{
    selectionModel()->clear();
    if (resync)
        syncSelectedScenes();
}

void QSceneListTable::selectScene(CSceneArchi *scene)
{
    if (!scene || m_selected.contains(scene))
        return;
    // The scene is listed before its row is selected, because select() leads straight back here
    // through onSelectionChanged; the contains() test above then ends the recursion.
    m_selected.append(scene);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (sceneAt(m_model->index(row, 0)) == scene)
            selectionModel()->select(m_model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Changes the list only; the row's selection in the view is not touched.
void QSceneListTable::unselectScene(CSceneArchi *scene)
{
    m_selected.removeAll(scene);
}

// Makes the view's selection the reference: the list is emptied and refilled with one scene per
// fully selected row.
void QSceneListTable::syncSelectedScenes()
{
    m_selected.clear();
    for (const QModelIndex &index : selectionModel()->selectedRows(0)) {
        if (CSceneArchi *scene = sceneAt(index))
            m_selected.append(scene);
    }
}

// A row brings one index for each of its columns, so the same scene comes up several times;
// selectScene and unselectScene both tolerate the repeats.
void QSceneListTable::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QModelIndex &index : deselected.indexes())
        unselectScene(sceneAt(index));
    for (const QModelIndex &index : selected.indexes())
        selectScene(sceneAt(index));
    emit selectionChanged();
}

// Fires for a change of any cell, icons included; only column 2, the name, is written to the
// scene. This path sets the name directly, without an undo command.
void QSceneListTable::onItemChanged(QStandardItem *item)
{
    if (!item || item->column() != 2)
        return;
    if (CSceneArchi *scene = sceneAt(item->index()))
        scene->setName(item->text());
}

// Clicks on the two switch columns only announce the scene; neither the scene nor the icon changes
// here.
void QSceneListTable::onItemClicked(const QModelIndex &index)
{
    CSceneArchi *scene = sceneAt(index);
    if (scene && index.column() == 4)
        emit scenePreselectButtonClicked(scene);
    else if (scene && index.column() == 5)
        emit sceneLockButtonClicked(scene);
    emit selectionChanged();
}

// Acts on the scene that contextMenuEvent stored before it opened the menu, which need not be a
// selected one.
void QSceneListTable::onRenameSceneAction()
{
    renameScene(m_menuScene);
}

void QSceneListTable::onDuplicateSceneAction()
{
    emit duplicateSelectedScene();
}

void QSceneListTable::onDeleteSceneAction()
{
    emit deleteSelectedScene();
}

void QSceneListTable::onMakeTimeLineAction()
{
    emit makeTimeLineScene(m_menuScene);
}

// The name is made unique within the scene's own area; without a scene, no area is passed.
QString QSceneListTable::uniqueSceneName(const QString &text, const CSceneArchi *scene)
{
    return SceneZoneNames::uniqueName(text, scene ? scene->area() : nullptr);
}

// Returns true only when a command was pushed. Outer blanks are trimmed and inner runs reduced to
// one, so "  Blue   wash " becomes "Blue wash"; an empty or unchanged name does nothing.
bool QSceneListTable::applySceneName(CSceneArchi *scene, const QString &text)
{
    if (!scene)
        return false;
    const QString simplified = text.simplified();
    if (simplified.isEmpty() || simplified == scene->getName())
        return false;
    const QString name = uniqueSceneName(simplified, scene);
    // Compared again because making the name unique may lead back to the one the scene already
    // has.
    if (name.isEmpty() || name == scene->getName())
        return false;
    // Starts from the scene's present parameters, so the command differs from them in the name
    // alone.
    CScene::Params params = scene->getParams();
    params.name = name;
    auto *command = new ChangeSceneCommand(QList<CScene *>{scene}, QList<CScene::Params>{params});
    if (QTrovaPro2MainWindow *window = sceneListWindow(this)) {
        // The views are connected before the push, which hands the command over; it is not used
        // after that.
        for (QWidget *view : window->sceneNameViews())
            connectUpdateView(command, view);
    }
    pushUndoCommand(command);
    return true;
}

void QSceneListTable::renameScene(CSceneArchi *scene)
{
    if (!scene)
        return;
    // exec() runs its own event loop, in which this table, and the dialog as its child, can be
    // destroyed. The QPointer is then null, and the method returns without touching either.
    QPointer<QDialogGetText> dialog =
        new QDialogGetText(this, sceneListWord("Name") + QStringLiteral(":"), scene->getName());
    dialog->setTitle(sceneListWord("Scene"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    const QString text = dialog->text();
    dialog->deleteLater();
    if (accepted)
        applySceneName(scene, text);
}

// Carries out a drop reported by the model. The list of scenes comes from m_area in that area's
// order, without those that are not CSceneArchi, and the table's rows are not moved here: the new
// order is left to the command.
void QSceneListTable::moveRows(const QList<int> &rows, int target)
{
    QList<CSceneArchi *> scenes;
    if (m_area) {
        for (CScene *scene : m_area->getScenes()) {
            if (auto *archi = dynamic_cast<CSceneArchi *>(scene))
                scenes.append(archi);
        }
    }
    QTrovaPro2MainWindow *window = sceneListWindow(this);
    // The scene view is handed to the command, or the parent widget when the table sits in no main
    // window.
    auto *command = new MoveSceneCommand(scenes, rows, target, nullptr, window ? window->sceneView() : parentWidget());
    if (window) {
        for (QWidget *view : {window->propertiesView(), window->standAloneSceneView()}) {
            if (view)
                connectUpdateView(command, view);
        }
    }
    pushUndoCommand(command);
}

// Both ends are included and may come in either order: from 5 to 2 selects rows 2, 3, 4 and 5.
// Rows already selected stay so, which is why callers clear the selection first.
void QSceneListTable::selectRange(int fromRow, int toRow)
{
    if (fromRow > toRow)
        std::swap(fromRow, toRow);
    for (int row = fromRow; row <= toRow; ++row)
        selectScene(sceneAt(m_model->index(row, 0)));
}

// Whatever event reaches the table takes down a visible tooltip; a tooltip request over a switch
// column then puts up its text.
bool QSceneListTable::event(QEvent *event)
{
    if (QToolTip::isVisible())
        QToolTip::hideText();
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // indexAt expects viewport coordinates, so the position is mapped from the global one.
        // Outside the rows the column is -1 and no text is shown.
        const QModelIndex index = indexAt(viewport()->mapFromGlobal(help->globalPos()));
        if (index.column() == 4)
            QToolTip::showText(help->globalPos(), sceneListWord("Pre-select for Stand-Alone"), this);
        else if (index.column() == 5)
            QToolTip::showText(help->globalPos(), sceneListWord("Lock/Unlock"), this);
    }
    return QTableView::event(event);
}

void QSceneListTable::mousePressEvent(QMouseEvent *event)
{
    // Swallowed so that a right click leaves the selection as it is; the context menu arrives as
    // an event of its own.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    m_current = index;
    // Shift alone rebuilds the range from the anchor, which stays put: after a click on row 2,
    // Shift-click on 5 selects 2 to 5, and Shift-click on 1 then selects 1 to 2. Without a valid
    // anchor or cell the selection is only cleared. The base class is not called, as it would
    // apply its own range.
    if (event->modifiers() == Qt::ShiftModifier) {
        clearSelectedScenes(true);
        if (m_anchor.isValid() && index.isValid())
            selectRange(m_anchor.row(), index.row());
        emit selectionChanged();
        event->accept();
        return;
    }
    // Any other left press, with Ctrl for instance, sets a new anchor and leaves the selecting to
    // the base class.
    m_anchor = index;
    QTableView::mousePressEvent(event);
}

// Moves the highlight from the old cell to the new one and does nothing while the mouse stays
// within a cell. The icon updates raise itemChanged for columns 4 and 5 only, which onItemChanged
// ignores.
void QSceneListTable::setHover(const QModelIndex &index)
{
    if (index == QModelIndex(m_hover))
        return;
    // m_hover is a persistent index: it follows its cell when rows shift and turns invalid when
    // the row is removed, so a removed row is skipped here.
    if (m_hover.isValid())
        m_model->updateStateIcon(m_hover.row(), sceneAt(m_hover), m_hover.column(), false);
    if (index.isValid())
        m_model->updateStateIcon(index.row(), sceneAt(index), index.column(), true);
    m_hover = index;
}

void QSceneListTable::mouseMoveEvent(QMouseEvent *event)
{
    setHover(indexAt(event->pos()));
    QTableView::mouseMoveEvent(event);
}

void QSceneListTable::leaveEvent(QEvent *event)
{
    setHover(QModelIndex());
    QTableView::leaveEvent(event);
}

void QSceneListTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // Only the name column opens the rename dialog; the cells themselves are not editable in
    // place.
    if (index.isValid() && index.column() == 2) {
        m_menuScene = sceneAt(index);
        renameScene(m_menuScene);
    }
    QTableView::mouseDoubleClickEvent(event);
}

// Moves the selection with the arrow keys by its own current row instead of the view's. Plain
// arrows select one row and make it the anchor; Shift selects from the anchor, so with anchor 3
// and current row 5, Shift+Up selects 3 to 4.
void QSceneListTable::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const int lastRow = m_model->rowCount() - 1;
    const bool up = key == Qt::Key_Up && m_current.isValid() && m_current.row() > 0;
    const bool down = key == Qt::Key_Down && (!m_current.isValid() || m_current.row() < lastRow);
    if (up || down) {
        const int column = m_current.isValid() ? m_current.column() : 0;
        // Before any press there is no current row: Down only clears.
        const QModelIndex next = m_current.isValid() ? m_model->index(m_current.row() + (up ? -1 : 1), column)
                                                     : QModelIndex();
        m_current = next;
        clearSelectedScenes(true);
        if (next.isValid()) {
            if (event->modifiers() == Qt::ShiftModifier && m_anchor.isValid()) {
                selectRange(m_anchor.row(), next.row());
            } else {
                m_anchor = next;
                selectScene(sceneAt(next));
            }
        }
        event->accept();
        return;
    }
    // Reached at the ends of the table, such as Down on row 4 of rows 0 to 4. The ignored event
    // passes to the parent widget, and the selection stays.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        event->ignore();
        return;
    }
    // Delete and Backspace are accepted even with nothing selected, but the request is signalled
    // only when m_selected holds a scene.
    if (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace) || key == Qt::Key_Backspace) {
        if (!m_selected.isEmpty())
            emit deleteSelectedScene();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void QSceneListTable::contextMenuEvent(QContextMenuEvent *event)
{
    // Stored for the rename and timeline actions, which run while the menu is open. A click beside
    // the rows finds no scene and opens no menu.
    m_menuScene = sceneAt(indexAt(event->pos()));
    if (!m_menuScene)
        return;
    QKvlMenu menu(this);
    menu.addAction(sceneListWord("Rename"), this, &QSceneListTable::onRenameSceneAction);
    menu.addAction(sceneListWord("Duplicate"), this, &QSceneListTable::onDuplicateSceneAction);
    menu.addSeparator();
    QAction *remove = menu.addAction(sceneListWord("Delete"), this, &QSceneListTable::onDeleteSceneAction);
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    // Delete stays disabled for the last remaining scene, and also when the current show is not a
    // CShowWithScene.
    remove->setEnabled(show && show->GetNumberofScene() > 1);
    if (m_menuScene->kind() == 3)
        menu.addAction(sceneListWord("Make timeline"), this, &QSceneListTable::onMakeTimeLineAction);
    // Blocks until the menu closes, so the menu can live on the stack.
    menu.exec(viewport()->mapToGlobal(event->pos()));
}

// Rows travel only within this table: a drag from anywhere else is refused.
void QSceneListTable::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dragEnterEvent(event);
}

// Tested at each stage of the drag, because the base handler accepts by data format and would let
// in the rows of another table of this kind.
void QSceneListTable::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dragMoveEvent(event);
}

// For rows of this table the base class calls the model's dropMimeData, which leads through
// rowsDropped to moveRows.
void QSceneListTable::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableView::dropEvent(event);
}
