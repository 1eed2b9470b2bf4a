/*
 * Shows the commands of one rack's action and turns drags inside the list into undoable copies or
 * moves. refill() builds a fresh model in which row i stands for command i of the action, and
 * selectedCommands() and the drop rely on that match to get back from rows to commands. A drag
 * passes through dragEnterEvent(), which captures the commands in m_dragged, and dragMoveEvent(),
 * which sets the mode; dropEvent() or dragLeaveEvent() then ends it and clears the capture.
 * paintEvent() draws the insertion line from that same state.
 */
#include "QDaliCommandTableView.h"

#include "AddDaliCommandCommand.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CSAVariable.h"
#include "DaliEditorSupport.h"
#include "KvlUndoStack.h"
#include "MoveDaliCommandCommand.h"
#include "QDaliCommandModel.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlWord.h"
#include "sDaliCommand.h"
#include "StyleLookup.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {

const char *const kCommandMime = "CMD_MIME_DATA";

} // namespace

QDaliCommandTableView::QDaliCommandTableView(QWidget *parent)
    : QTableView(parent)
{
    setMouseTracking(true);
    setObjectName(QStringLiteral("QDaliCommandTableView"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Mouse events go to the viewport rather than the view, so eventFilter() has to watch it to
    // see double clicks.
    viewport()->installEventFilter(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(StyleLookup::scaled(20));
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // Runs refill() once without a rack, so m_model and the selection model exist from
    // construction on.
    setRack(nullptr);
}

QDaliCommandTableView::~QDaliCommandTableView() = default;

void QDaliCommandTableView::setRack(CBlockRackWithDALI *rack)
{
    // Refilling replaces the selection model, so the row is remembered first, and only when the
    // same rack is set again. It is kept by number, not by command: if the command in row 2 was
    // removed, the one that moved up into row 2 becomes selected.
    int kept = -1;
    if (rack && rack == m_rack && selectionModel()) {
        const QModelIndexList rows = selectionModel()->selectedRows(0);
        if (!rows.isEmpty())
            kept = rows.first().row();
    }
    m_rack = rack;
    refill();
    // With row 4 kept and only four rows left (0 to 3), nothing is selected.
    if (kept >= 0 && kept < m_model->rowCount())
        selectionModel()->select(m_model->index(kept, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Needs a model with two columns in place, because the header has no sections 0 and 1 to configure
// before that.
void QDaliCommandTableView::setColumnWidths()
{
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(StyleLookup::scaled(20));
    header->resizeSection(1, StyleLookup::scaled(78));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void QDaliCommandTableView::refill()
{
    QDaliCommandModel *old = m_model;
    m_model = new QDaliCommandModel(this);
    setModel(m_model);
    // setModel() creates a new selection model, so this connection must be made again at each
    // refill.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QDaliCommandTableView::onSelectionChanged);
    // Released only after the view has switched models, and through the event loop, so a handler
    // still working with the old model can finish.
    if (old)
        old->deleteLater();
    setColumnWidths();
    if (m_rack) {
        QTimerLocker lock(QStringLiteral("QDaliCommandTableView::refill"));
        CDaliAction *action = m_rack->action();
        QtKvlGearwick *manager = daliCommandManager();
        const int count = action ? action->commandCount() : 0;
        for (int i = 0; i < count; ++i) {
            const sDaliCommand *command = action->commandAt(i);
            QString value;
            // Value type 1 refers to a variable by its identifier and shows the variable's name,
            // or the translated "Unknown" if none is found; other types show the stored number.
            if (command->valueType == 1) {
                auto *variable = dynamic_cast<CSAVariable *>(QKvlUuidManager::findObject(command->variable));
                value = variable ? variable->name() : QtKvlWord::tr(QStringLiteral("Unknown"));
            } else {
                value = QString::number(command->value);
            }
            // Without a command manager the bare command id stands in for the name.
            auto *name = new QStandardItem(manager ? manager->commandName(command->id, command->deviceType)
                                                   : QString::number(command->id));
            auto *shown = new QStandardItem(value);
            name->setEditable(false);
            shown->setEditable(false);
            const QSignalBlocker blocker(m_model);
            m_model->appendRow({name, shown});
        }
    }
    // The model's signals were blocked: the view lays the rows out now.
    reset();
    setColumnWidths();
}

// Returns the action's own command objects, not copies. The order follows the selection, which
// need not be row order.
QList<sDaliCommand *> QDaliCommandTableView::selectedCommands() const
{
    QList<sDaliCommand *> result;
    if (!m_rack || !selectionModel())
        return result;
    QTimerLocker lock(QStringLiteral("QDaliCommandTableView::selectedCommands"));
    CDaliAction *action = m_rack->action();
    if (!action)
        return result;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        // The action can have shrunk since the last refill, so rows past its end are skipped.
        if (index.row() >= action->commandCount())
            continue;
        sDaliCommand *command = action->commandAt(index.row());
        // selectedIndexes() lists both cells of a selected row; this keeps the command from being
        // added twice.
        if (command && !result.contains(command))
            result.append(command);
    }
    return result;
}

void QDaliCommandTableView::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    // The model derives the font from the selection, so the cells must be painted again to show
    // it.
    viewport()->update();
    emit selectionChanged();
}

void QDaliCommandTableView::onRemoveAllCommandsClicked()
{
}

bool QDaliCommandTableView::eventFilter(QObject *watched, QEvent *event)
{
    // Reports the current row, which is -1 if there is none, and still hands the event to the base
    // class.
    if (watched == viewport() && event->type() == QEvent::MouseButtonDblClick && isEnabled()
        && viewport()->isEnabled() && selectionModel())
        emit commandDoubleClicked(selectionModel()->currentIndex().row());
    return QTableView::eventFilter(watched, event);
}

void QDaliCommandTableView::keyPressEvent(QKeyEvent *event)
{
    // The plain key test also accepts Backspace with modifiers held. Nothing is removed here; the
    // receiver of the signal decides.
    if (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::Backspace)
        || event->key() == Qt::Key_Backspace) {
        emit deleteKeyEvent();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QObject *QDaliCommandTableView::dropSource(const QDropEvent *event) const
{
    // Qt returns null here for a drag that began in another application, so comparing with this
    // view refuses it.
    return event->source();
}

// Replaces the base version, which would remove the selected rows from the model after a move;
// here the undo commands change the action instead. The payload is empty and its format name only
// marks the drag.
void QDaliCommandTableView::startDrag(Qt::DropActions supportedActions)
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kCommandMime), QByteArray());
    drag->setMimeData(data);
    drag->exec(supportedActions);
}

void QDaliCommandTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Cleared before the checks, so a refused drag leaves no commands from an earlier one.
    m_dragged.clear();
    // Only this list's own rows: what moves is its selection.
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kCommandMime)) || dropSource(event) != this || !m_rack) {
        event->ignore();
        return;
    }
    m_dragged = selectedCommands();
    m_indicator = true;
    event->accept();
}

void QDaliCommandTableView::dragMoveEvent(QDragMoveEvent *event)
{
    // Ctrl must be the only modifier: Ctrl with Shift counts as a move. dropEvent() makes the same
    // test, so the line and the result agree.
    if (event->keyboardModifiers() == Qt::ControlModifier) {
        m_dropMode = CopyDrop;
        event->setDropAction(Qt::CopyAction);
    } else {
        m_dropMode = MoveDrop;
        event->setDropAction(Qt::MoveAction);
    }
    viewport()->update();
    event->accept();
}

void QDaliCommandTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_indicator = false;
    m_dragged.clear();
    viewport()->update();
    event->accept();
}

void QDaliCommandTableView::dropEvent(QDropEvent *event)
{
    CBlockRackWithDALI *rack = m_rack;
    CDaliAction *action = rack ? rack->action() : nullptr;
    if (!action || m_dragged.isEmpty() || dropSource(event) != this) {
        m_indicator = false;
        m_dragged.clear();
        viewport()->update();
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->pos());
    // -1 means no row lies under the pointer, and is then passed on unchanged for every command.
    const int row = at.isValid() ? at.row() : -1;
    // Local copies of the list and the rack keep the loops independent of changes the pushed
    // commands may cause in this view.
    const QList<sDaliCommand *> dragged = m_dragged;
    QObject *view = parentWidget();
    if (event->keyboardModifiers() == Qt::ControlModifier) {
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Copy commands")));
        for (int k = 0; k < dragged.size(); ++k) {
            sDaliCommand *copy = nullptr;
            {
                // The lock covers only the copying and is released before the undo push.
                QTimerLocker lock(QStringLiteral("QDaliCommandTableView::dropEvent"));
                copy = new sDaliCommand(*dragged.at(k));
            }
            // Adding k keeps the dragged order: three commands dropped on row 2 are given rows 2,
            // 3 and 4.
            DaliEditorSupport::pushRefreshingEditors(
                new AddDaliCommandCommand(copy, action, row < 0 ? -1 : row + k, nullptr, view), false, true);
        }
        endUndoMacro();
    } else {
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Move commands")));
        for (int k = 0; k < dragged.size(); ++k)
            DaliEditorSupport::pushRefreshingEditors(
                new MoveDaliCommandCommand(dragged.at(k), action, row < 0 ? -1 : row + k, nullptr, view), false,
                true);
        endUndoMacro();
    }
    // Skipped if the pushes led to another rack being shown. The dragged commands are looked up
    // again by pointer, since their rows may have changed; after a copy this selects the
    // originals.
    if (m_rack == rack) {
        refill();
        QItemSelection selection;
        for (sDaliCommand *command : dragged) {
            const int index = action->indexOfCommand(command);
            if (index >= 0)
                selection.select(m_model->index(index, 0), m_model->index(index, 1));
        }
        if (selection.isEmpty())
            selectionModel()->clearSelection();
        else
            selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_indicator = false;
    m_dragged.clear();
    viewport()->update();
    event->accept();
}

void QDaliCommandTableView::paintEvent(QPaintEvent *event)
{
    // The rows are painted first so that the line lies on top of them.
    QTableView::paintEvent(event);
    if (m_dragged.isEmpty() || !m_indicator)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(StyleLookup::styleColor(2), 2));
    // A paint event carries no drag position, so the pointer is read directly.
    const QModelIndex at = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const int rows = m_model->rowCount();
    int y = 0;
    if (!at.isValid()) {
        y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    } else if (m_dropMode == CopyDrop) {
        y = rowViewportPosition(at.row());
    } else {
        // In a move, the line lies below the target row when the first dragged command comes from
        // above it, otherwise above it. With unscrolled rows 20 pixels high, dragging row 1 onto
        // row 3 gives 60 + 20 = 80, and row 3 onto row 1 gives 20.
        const int first = m_rack && m_rack->action() ? m_rack->action()->indexOfCommand(m_dragged.first()) : -1;
        y = rowViewportPosition(at.row()) + (first >= 0 && first < at.row() ? rowHeight(at.row()) : 0);
    }
    painter.drawLine(0, y, viewport()->width(), y);
}
