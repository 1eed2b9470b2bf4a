/*
 * Shows the DALI blocks of one scene and turns drags onto the list into undo commands. Row n
 * stands for entry n of sceneBlocks(), and selection, dock display and drops all rely on that
 * match, so the model is rebuilt whenever setScene() is called. A drag first fills either
 * m_template, for a new block, or m_dragged, for the list's own rows. Moves then set the drag
 * mode, painting draws the insertion line from this state, and dropping uses it up while leaving
 * discards it.
 */
#include "QDaliSceneContentTableView.h"

#include "AddDaliBlockToDaliSceneCommand.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CSceneArchi.h"
#include "CTimeLineBlockArchi.h"
#include "DaliEditorSupport.h"
#include "KvlUndoStack.h"
#include "MoveDaliBlockInDaliSceneCommand.h"
#include "QDaliSceneContentModel.h"
#include "QDialogGetText.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlWord.h"
#include "QTrovaPro2MainWindow.h"
#include "QtTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"
#include "sDaliTarget.h"
#include "StyleLookup.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

namespace {

const char *const kDaliBlockMime = "DALI_BLOCK_MIME_DATA";

bool daliContentDeleteKey(QKeyEvent *event)
{
    // The direct key test also catches Backspace where no standard sequence matches, for instance
    // when it is held with a modifier.
    return event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
           || event->key() == Qt::Key_Backspace;
}

} // namespace

QDaliSceneContentTableView::QDaliSceneContentTableView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("QDaliSceneContentTableView"));
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(StyleLookup::scaled(20));
    // Mouse events go to the viewport, so eventFilter() has to be installed there to see them
    // before the view handles them.
    viewport()->installEventFilter(this);
    m_hintFont = StyleLookup::regularFont();
    m_hintFont.setPixelSize(StyleLookup::scaled(12));
    m_highlight = QtTimeLineBlockArchi::typeColor(9).lighter(130);
    m_dropLine = StyleLookup::styleColor(88);
    // From here on m_model is set, which selectRows() and the painting code rely on without a null
    // check.
    resetModel();
}

QDaliSceneContentTableView::~QDaliSceneContentTableView()
{
    // The view owns the template from dragEnterEvent() until dropEvent() takes it over; one still
    // pending is released here.
    delete m_template;
}

QList<CTimeLineBlockArchi *> QDaliSceneContentTableView::sceneBlocks() const
{
    return m_scene ? m_scene->daliBlocks() : QList<CTimeLineBlockArchi *>();
}

// Also serves as the refresh for an unchanged scene. Of several selected rows, the first one
// returned is kept.
void QDaliSceneContentTableView::setScene(CSceneArchi *scene)
{
    // The same scene keeps its selected row, whatever block is there now.
    int keptRow = -1;
    if (scene && scene == m_scene && selectionModel() && selectionModel()->hasSelection()) {
        const QModelIndexList rows = selectionModel()->selectedRows(0);
        if (!rows.isEmpty())
            keptRow = rows.first().row();
    }
    m_scene = scene;
    resetModel();
    // The scene may have shrunk: a kept row 4 is given up when four rows remain, as the last one
    // is then row 3.
    if (keptRow >= 0 && keptRow < m_model->rowCount()) {
        // This holds back the view's own selectionChanged signal. The selection model still
        // reports to onSelectionChanged(), so the dock follows the block now in that row.
        QSignalBlocker blocker(this);
        selectRows({keptRow});
    }
}

void QDaliSceneContentTableView::resetModel()
{
    QDaliSceneContentModel *old = m_model;
    m_model = new QDaliSceneContentModel(this);
    {
        QTimerLocker lock(QStringLiteral("QDaliSceneContentTableView::resetModel"));
        const QList<CTimeLineBlockArchi *> blocks = sceneBlocks();
        for (int i = 0; i < blocks.size(); ++i)
            insertBlockRow(m_model, blocks.at(i), i);
    }
    // The model is attached once it is filled, so the view takes in all rows at once. Setting it
    // also creates a new selection model, which is why the connection below is made again each
    // time.
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QDaliSceneContentTableView::onSelectionChanged);
    if (old)
        old->deleteLater();
    // The sections exist only with a model attached, so the widths are applied after it is set.
    // Widths the user has dragged return to these defaults.
    setupColumns();
}

void QDaliSceneContentTableView::insertBlockRow(QDaliSceneContentModel *model, CTimeLineBlockArchi *block, int row)
{
    if (!model || !block)
        return;
    // A block without a DALI rack still gets its row, with an empty type and "-" as its summary.
    // Leaving it out would shift later rows against sceneBlocks().
    auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
    CDaliAction *action = rack ? rack->action() : nullptr;
    QtKvlGearwick *manager = daliCommandManager();
    QList<QStandardItem *> items;
    items << new QStandardItem(block->name());
    items << new QStandardItem(action ? QtKvlWord::tr(action->presetName()) : QString());
    items << new QStandardItem(daliTargetsText(rack ? rack->targets() : QList<sDaliTarget>()) + QLatin1Char(' '));
    items << new QStandardItem(action && manager ? manager->commandsSummary(action->commands())
                                                 : QStringLiteral("-"));
    for (QStandardItem *item : items)
        item->setEditable(false);
    // The insertion is silent, which suits resetModel() because no view shows the model yet. A
    // view already attached to the model would not learn of the new row.
    const QSignalBlocker blocker(model);
    model->insertRow(row, items);
}

void QDaliSceneContentTableView::setupColumns()
{
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(false);
    // Column 3 takes the remaining width, so it gets no size of its own below.
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(0, StyleLookup::scaled(150));
    header->resizeSection(1, StyleLookup::scaled(90));
    header->resizeSection(2, StyleLookup::scaled(150));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// Each selected cell has its own index, so two full rows give eight indexes; the duplicate check
// reduces them to two blocks. The order is that of selectedIndexes(), which Qt does not sort by
// row.
QList<CTimeLineBlockArchi *> QDaliSceneContentTableView::selectedBlocks() const
{
    QList<CTimeLineBlockArchi *> result;
    if (!selectionModel())
        return result;
    const QList<CTimeLineBlockArchi *> blocks = sceneBlocks();
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        // A row beyond the current block list yields null and is skipped, which covers a scene
        // that has changed since the model was built.
        CTimeLineBlockArchi *block = blocks.value(index.row(), nullptr);
        if (block && !result.contains(block))
            result.append(block);
    }
    return result;
}

// Blocks that are not in the scene are passed over; if none is left, the selection is cleared.
void QDaliSceneContentTableView::selectBlocks(const QList<CTimeLineBlockArchi *> &blocks)
{
    const QList<CTimeLineBlockArchi *> all = sceneBlocks();
    QList<int> rows;
    for (CTimeLineBlockArchi *block : blocks) {
        const int row = all.indexOf(block);
        if (row >= 0)
            rows.append(row);
    }
    selectRows(rows);
}

void QDaliSceneContentTableView::selectRows(const QList<int> &rows)
{
    if (!selectionModel())
        return;
    if (rows.isEmpty()) {
        selectionModel()->clearSelection();
    } else {
        QItemSelection selection;
        for (int row : rows) {
            const QModelIndex index = m_model->index(row, 0);
            if (index.isValid())
                selection.select(index, index);
        }
        // Each range holds just the cell in column 0; the Rows flag widens it to the full row, and
        // ClearAndSelect drops what was selected before.
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the selection, which would otherwise
        // be at risk of shrinking to one row. eventFilter() compares clicks with this current row.
        if (!selection.isEmpty())
            selectionModel()->setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void QDaliSceneContentTableView::showBlockInDock(CTimeLineBlockArchi *block)
{
    if (QTrovaPro2MainWindow *window = DaliEditorSupport::mainWindow())
        window->showBlock(block, 4);
}

void QDaliSceneContentTableView::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QList<CTimeLineBlockArchi *> blocks = selectedBlocks();
    // With several blocks selected, the dock shows the first one.
    if (!blocks.isEmpty())
        showBlockInDock(blocks.first());
    // The model picks its font from the selection, so a change needs a repaint.
    viewport()->update();
    emit selectionChanged();
}

bool QDaliSceneContentTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && isEnabled() && viewport()->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex at = indexAt(mouse->pos());
            // Pressing the row that is already current and selected need not change the selection,
            // so onSelectionChanged() may not run. This branch brings the block back to the dock
            // in that case.
            if (mouse->button() == Qt::LeftButton && at.isValid() && selectionModel()
                && at.row() == selectionModel()->currentIndex().row()
                && selectionModel()->isRowSelected(at.row(), QModelIndex())) {
                if (CTimeLineBlockArchi *block = sceneBlocks().value(at.row(), nullptr))
                    showBlockInDock(block);
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The row sent is -1 when there is no current index.
            emit commandDoubleClicked(selectionModel() ? selectionModel()->currentIndex().row() : -1);
        }
    }
    // The event is passed on in each case, so normal selection and dragging continue after the
    // extra work.
    return QTableView::eventFilter(watched, event);
}

void QDaliSceneContentTableView::keyPressEvent(QKeyEvent *event)
{
    if (daliContentDeleteKey(event)) {
        emit deleteKeyEvent();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QObject *QDaliSceneContentTableView::dropSource(const QDropEvent *event) const
{
    return event->source();
}

void QDaliSceneContentTableView::startDrag(Qt::DropActions supportedActions)
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    // The data is empty because the format name alone marks the drag; dragEnterEvent() takes the
    // blocks from the selection.
    data->setData(QString::fromLatin1(kDaliBlockMime), QByteArray());
    drag->setMimeData(data);
    drag->exec(supportedActions);
}

void QDaliSceneContentTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_scene || m_scene->isLocked()) {
        event->ignore();
        return;
    }
    const QMimeData *data = event->mimeData();
    // Each accepted entry starts from a clean state, so neither a template nor blocks from an
    // earlier drag can carry over.
    delete m_template;
    m_template = nullptr;
    m_dragged.clear();
    if (data->hasFormat(QString::fromLatin1(kDaliBlockMime))) {
        // Only this list's own rows move: they are its selection.
        if (dropSource(event) != this) {
            event->ignore();
            return;
        }
        // The blocks are noted on entry, so the drop works on these even if the selection changes
        // during the drag.
        m_dragged = selectedBlocks();
    } else if (data->hasFormat(QStringLiteral("EffectID"))) {
        bool ok = false;
        const int id = QString::fromUtf8(data->data(QStringLiteral("EffectID"))).trimmed().toInt(&ok);
        // The id must be a negative number; text that does not parse, zero and positive ids are
        // refused.
        if (!ok || id >= 0) {
            event->ignore();
            return;
        }
        if (id == -10) {
            const int type = QString::fromUtf8(data->data(QStringLiteral("EffectType"))).trimmed().toInt(&ok);
            auto *block = new CTimeLineBlockArchi(nullptr, 9);
            auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
            // An unreadable type, or one for which no action is created, falls back to
            // createAction(-1) below.
            CDaliAction *action = rack && ok ? rack->createAction(type) : nullptr;
            if (!action && rack)
                action = rack->createAction(-1);
            // setAction() hands back the action it replaces, and deleting that one is up to the
            // caller.
            if (rack && action)
                delete rack->setAction(action);
            block->setName(QString::fromUtf8(data->data(QStringLiteral("EffectName"))));
            block->setDuration(KVLTime(1));
            block->setContentDuration(KVLTime(1));
            m_template = block;
        }
    } else {
        event->ignore();
        return;
    }
    m_dropIndicator = true;
    event->acceptProposedAction();
    event->accept();
}

void QDaliSceneContentTableView::dragMoveEvent(QDragMoveEvent *event)
{
    // The comparison is exact, so Ctrl together with Shift counts as a move. dropEvent() makes the
    // same test on its own event, and the two must agree for the line drawn to match the result.
    if (event->keyboardModifiers() == Qt::ControlModifier) {
        m_dragMode = CopyDrag;
        event->setDropAction(Qt::CopyAction);
    } else {
        m_dragMode = MoveDrag;
        event->setDropAction(Qt::MoveAction);
    }
    viewport()->update();
    event->accept();
}

void QDaliSceneContentTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    delete m_template;
    m_template = nullptr;
    // Nothing dragged survives the drag: a later drop cannot copy blocks
    // deleted in between.
    m_dragged.clear();
    m_dropIndicator = false;
    viewport()->update();
    event->accept();
}

// The name goes in as the suggestion and comes back as typed. The dialog's text is written back
// even after a cancel, so callers must go by the return value.
bool QDaliSceneContentTableView::askName(QString &name)
{
    if (m_nameAsker)
        return m_nameAsker(name);
    QPointer<QDialogGetText> dialog =
        new QDialogGetText(this, QtKvlWord::tr(QStringLiteral("Name")) + QLatin1Char(':'), name);
    dialog->setTitle(QtKvlWord::tr(QStringLiteral("New Dali action")));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (dialog) {
        name = dialog->text();
        dialog->deleteLater();
    }
    return accepted;
}

void QDaliSceneContentTableView::dropEvent(QDropEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    // Row -1 means that the drop hit no row; paintEvent() draws that case below the last one.
    const int row = at.isValid() ? at.row() : -1;
    CSceneArchi *scene = m_scene;
    if (!scene || scene->isLocked()) {
        event->ignore();
        return;
    }
    QWidget *editor = DaliEditorSupport::daliWidget();
    if (m_template) {
        CTimeLineBlockArchi *model = m_template;
        // Detached from the member before the name dialog opens: its event loop could deliver
        // another drag event, which would delete m_template while it is in use here.
        m_template = nullptr;
        QString name = model->name();
        // A name made of spaces alone counts as a cancel. The scene is compared again because
        // setScene() may have run while the dialog was open.
        if (askName(name) && !name.simplified().isEmpty() && m_scene == scene) {
            auto *copy = dynamic_cast<CTimeLineBlockArchi *>(timeLineManager()->copyBlock(model));
            if (copy) {
                copy->setName(name.simplified());
                auto *command = new AddDaliBlockToDaliSceneCommand(scene, copy, row, nullptr, editor);
                DaliEditorSupport::pushRefreshingEditors(command, true, false);
                // Adding the new block here lets the code at the end find and select it.
                m_dragged.append(copy);
                showBlockInDock(copy);
            }
        }
        // What goes into the scene is a copy, so the template is deleted whether or not the name
        // was accepted.
        delete model;
    } else if (event->keyboardModifiers() == Qt::ControlModifier) {
        // The copies are not added to m_dragged, so after the drop the originals are the ones
        // selected.
        QList<CTimeLineBlockArchi *> copies;
        for (CTimeLineBlockArchi *block : m_dragged) {
            if (auto *copy = dynamic_cast<CTimeLineBlockArchi *>(timeLineManager()->copyBlock(block)))
                copies.append(copy);
        }
        if (!copies.isEmpty()) {
            auto *command = new AddDaliBlockToDaliSceneCommand(scene, copies, row, nullptr, editor);
            DaliEditorSupport::pushRefreshingEditors(command, true, false);
        }
    } else if (!m_dragged.isEmpty()) {
        // Each block is moved by a command of its own; the macro joins them into one undo step.
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Move Dali Actions")));
        for (int k = 0; k < m_dragged.size(); ++k) {
            // Later blocks get successive positions: two blocks dropped on row 3 are given 3 and
            // 4. Without a target row they all get -1.
            const int position = row < 0 ? -1 : row + k;
            auto *command = new MoveDaliBlockInDaliSceneCommand(scene, m_dragged.at(k), position, nullptr,
                                                                parentWidget());
            DaliEditorSupport::pushRefreshingEditors(command, true, false);
        }
        endUndoMacro();
    }
    // The views were refreshed by the commands: select where the dragged
    // blocks are now.
    if (m_scene == scene) {
        // The block list is fetched anew because the commands have changed the order, so rows
        // worked out before them would be wrong.
        const QList<CTimeLineBlockArchi *> blocks = sceneBlocks();
        QList<int> rows;
        for (CTimeLineBlockArchi *block : m_dragged) {
            const int at = blocks.indexOf(block);
            if (at >= 0)
                rows.append(at);
        }
        selectRows(rows);
    }
    m_dropIndicator = false;
    viewport()->update();
    // Cleared only now, since the selection above still needed the dragged blocks.
    m_dragged.clear();
    event->accept();
}

void QDaliSceneContentTableView::paintEmptyHint(QPainter *painter)
{
    if (m_model->rowCount() > 0)
        return;
    painter->save();
    // The tint marks the empty area as a drop zone while a new block is being dragged over it.
    if (m_template) {
        const qreal pen = painter->pen().widthF();
        QColor tint = m_highlight;
        painter->setOpacity(0.5);
        painter->fillRect(QRectF(viewport()->rect()).adjusted(-pen, -pen, pen, pen), tint);
        painter->setOpacity(1.0);
    }
    painter->setFont(m_hintFont);
    painter->setPen(palette().color(QPalette::Text));
    const QString text = QtKvlWord::tr(QStringLiteral("Add a Dali action by clicking the + button")) + QLatin1Char('\n')
                         + QtKvlWord::tr(QStringLiteral("or by dropping a Dali action in this zone"))
                         + QLatin1Char('.');
    painter->drawText(viewport()->rect(), Qt::AlignCenter, text);
    painter->restore();
}

void QDaliSceneContentTableView::paintEvent(QPaintEvent *event)
{
    // The table paints first, so the hint and the insertion line lie on top of the rows.
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    paintEmptyHint(&painter);
    if (!m_dropIndicator || (m_dragged.isEmpty() && !m_template))
        return;
    // A paint event carries no drag position, so the cursor is asked directly; dragMoveEvent()
    // requests a repaint for each move to keep the line current.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex at = indexAt(cursor);
    const int rows = m_model->rowCount();
    int y = -1;
    if (!at.isValid()) {
        // Away from any row, the line goes under the last row, or to the top edge of an empty
        // list.
        if (rows > 0)
            y = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
        else
            y = 0;
    } else if (m_dragMode == CopyDrag) {
        y = rowViewportPosition(at.row());
    } else if (m_dragMode == MoveDrag) {
        const int first = m_dragged.isEmpty() ? -1 : sceneBlocks().indexOf(m_dragged.first());
        // A move downwards is marked under the target row, any other above it. Dragging row 1 over
        // row 3 draws the line below row 3, while dragging row 3 over row 1 draws it above row 1.
        // A new block has no row yet and is marked above.
        const bool below = !m_template && first >= 0 && first < at.row();
        y = rowViewportPosition(at.row()) + (below ? rowHeight(at.row()) : 0);
    }
    if (y < 0)
        return;
    painter.setPen(QPen(m_dropLine, 2));
    painter.drawLine(0, y, viewport()->width(), y);
}
