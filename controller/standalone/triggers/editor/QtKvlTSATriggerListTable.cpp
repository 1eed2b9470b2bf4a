/*
 * Shows the rules as rows and turns clicks, keys, menu choices and drags into signals, which
 * mostly carry rules instead of row numbers. m_selected follows the selection model through
 * onSelectionChanged() and keeps the order in which rules were added, so its last entry is where
 * the arrow keys can resume. m_current is the cell last pressed or reached, m_anchor the fixed end
 * of a Shift range. While a range is rebuilt in several steps m_rebuilding holds the
 * selectionChanged signal back, and one signal follows if the list has changed.
 */
#include "QtKvlTSATriggerListTable.h"

#include "CSATrigger.h"
#include "CSATriggerCondition.h"
#include "QDialogGetText.h"
#include "QKvlMenu.h"
#include "QKvlStyle.h"
#include "QtKvlTSATriggerIconDelegate.h"
#include "QtKvlTSATriggerListTableItem.h"
#include "QtKvlWord.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QToolTip>

namespace {

int tableScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

} // namespace

QtKvlTSATriggerListTable::QtKvlTSATriggerListTable(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("QSceneListView"));
    // Registered so that these types can also be passed as arguments through queued signal
    // connections.
    qRegisterMetaType<CSATrigger *>();
    qRegisterMetaType<QList<CSATrigger *>>();
    qRegisterMetaType<QList<int>>();
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A drop goes between rows instead of replacing the cells it lands on.
    setDragDropOverwriteMode(false);
    setItemDelegate(new QtKvlTSATriggerIconDelegate(this));
    m_model = new QtKvlTSATriggerListTableItem(this);
    // Must come before the header set-up and the selectionModel() connection below: the header's
    // sections come from the model's columns, and setModel() installs a new selection model, so an
    // earlier connection would be left on the old one.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events arrive only while a button is held, and the hover marking in
    // mouseMoveEvent() would not follow the pointer.
    setMouseTracking(true);

    horizontalHeader()->setMinimumSectionSize(tableScaled(12));
    setShowGrid(false);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->resizeSection(0, tableScaled(12));
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    verticalHeader()->setDefaultSectionSize(tableScaled(20));
    verticalHeader()->hide();

    connect(m_model, &QStandardItemModel::itemChanged, this, &QtKvlTSATriggerListTable::onItemChanged);
    connect(m_model, &QtKvlTSATriggerListTableItem::itemsMoved, this, &QtKvlTSATriggerListTable::onItemsMoved);
    connect(this, &QAbstractItemView::clicked, this, &QtKvlTSATriggerListTable::onItemClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QtKvlTSATriggerListTable::onSelectionChanged);
}

void QtKvlTSATriggerListTable::setTriggerRow(int row, CSATrigger *rule, const QString &name, int state, int icon)
{
    if (!m_model || !rule)
        return;
    // Filling the row changes items, and onItemChanged() would write the shown text back into the
    // rule as its name. The connection is therefore cut until the row is filled; the return above
    // comes before the cut, so it cannot leave the table disconnected.
    disconnect(m_model, &QStandardItemModel::itemChanged, this, &QtKvlTSATriggerListTable::onItemChanged);
    // A negative icon or state, or an empty name, means that the rule's own value is shown: state
    // -1 on an active rule becomes 1.
    if (icon < 0)
        icon = CSATriggerCondition::iconCategory(rule->event()->type());
    if (state < 0)
        state = rule->isActive() ? 1 : 0;
    m_model->setTriggerRow(row, rule, name.isEmpty() ? rule->name() : name, state, icon);
    connect(m_model, &QStandardItemModel::itemChanged, this, &QtKvlTSATriggerListTable::onItemChanged);
}

void QtKvlTSATriggerListTable::clearTriggerRows()
{
    m_model->removeRows(0, m_model->rowCount());
}

void QtKvlTSATriggerListTable::removeTriggerRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_model->removeRow(row);
}

void QtKvlTSATriggerListTable::clearSelectedTriggers(bool rebuild)
{
    // This runs onSelectionChanged(), which would announce an empty selection. Callers that select
    // again at once set m_rebuilding first.
    selectionModel()->clearSelection();
    m_selected.clear();
    if (rebuild)
        updateSelectedTriggers();
}

void QtKvlTSATriggerListTable::selectTrigger(CSATrigger *rule)
{
    if (!rule || m_selected.contains(rule))
        return;
    // The rule is listed before its row is selected, because select() leads back here through
    // onSelectionChanged(); the contains() test above then ends the recursion. It also absorbs the
    // repeated calls for the several cells of one row.
    m_selected.append(rule);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->triggerAtRow(row) == rule)
            selectionModel()->select(m_model->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void QtKvlTSATriggerListTable::deselectTrigger(CSATrigger *rule)
{
    // Changes the list alone; the row's selection has already gone when onSelectionChanged() calls
    // this.
    m_selected.removeAll(rule);
}

void QtKvlTSATriggerListTable::updateSelectedTriggers()
{
    m_selected.clear();
    for (const QModelIndex &index : selectionModel()->selectedRows(0)) {
        CSATrigger *rule = triggerAt(index);
        if (rule && !m_selected.contains(rule))
            m_selected.append(rule);
    }
}

CSATrigger *QtKvlTSATriggerListTable::triggerAt(const QModelIndex &index) const
{
    return index.isValid() ? m_model->triggerAtRow(index.row()) : nullptr;
}

CSATrigger *QtKvlTSATriggerListTable::triggerAtRow(int row) const
{
    return m_model->triggerAtRow(row);
}

int QtKvlTSATriggerListTable::rowOfTrigger(const CSATrigger *rule) const
{
    // A null rule ends the loop at once and gives -1, as a rule without a row does.
    for (int row = 0; rule && row < m_model->rowCount(); ++row) {
        if (m_model->triggerAtRow(row) == rule)
            return row;
    }
    return -1;
}

void QtKvlTSATriggerListTable::setCellHovered(const QModelIndex &index, bool on)
{
    // Only the cells of column 2 show hovering. An invalid index is ignored, so callers pass
    // m_hovered without testing it.
    if (!index.isValid() || index.column() != 2)
        return;
    CSATrigger *rule = triggerAt(index);
    if (rule)
        m_model->setActiveCellHovered(index.row(), rule, 2, on);
}

void QtKvlTSATriggerListTable::editTriggerName(CSATrigger *rule)
{
    const int row = rowOfTrigger(rule);
    if (row < 0)
        return;
    // The shown text is taken and not rule->name(), as setTriggerRow() may have been given a
    // different name for the row.
    const QString current = m_model->index(row, 1).data(Qt::DisplayRole).toString();
    auto *dialog = new QDialogGetText(this, QtKvlWord::tr(QStringLiteral("Name")) + QStringLiteral(":"), current);
    dialog->setTitle(QtKvlWord::tr(QStringLiteral("Trigger")));
    if (dialog->exec() == QDialog::Accepted) {
        // Outer blanks go and inner runs shrink to one, so "  My   rule " becomes "My rule". An
        // empty or unchanged name sends nothing.
        const QString name = dialog->text().simplified();
        if (!name.isEmpty() && name != current)
            emit renameSelectedTrigger(rule, name);
    }
    // The table is the dialog's parent, so without this each renaming would leave a dialog alive
    // until the table goes.
    dialog->deleteLater();
}

void QtKvlTSATriggerListTable::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QModelIndex &index : deselected.indexes())
        deselectTrigger(triggerAt(index));
    for (const QModelIndex &index : selected.indexes())
        selectTrigger(triggerAt(index));
    // The list is kept up to date even during a rebuild; only the signal is held back.
    if (!m_rebuilding)
        emit selectionChanged();
}

void QtKvlTSATriggerListTable::onItemChanged(QStandardItem *item)
{
    if (!item || item->column() != 1)
        return;
    if (CSATrigger *rule = m_model->triggerAtRow(item->row()))
        rule->setName(item->text());
}

void QtKvlTSATriggerListTable::onItemClicked(const QModelIndex &index)
{
    if (index.isValid() && index.column() == 2) {
        if (CSATrigger *rule = triggerAt(index))
            emit activeButtonClicked(rule);
    }
}

void QtKvlTSATriggerListTable::onItemsMoved(QList<int> liItems, int iRow)
{
    // Rows are turned into rules at once, since a row number no longer names the same rule after
    // the rows have been rearranged.
    QList<CSATrigger *> rules;
    for (int row : liItems) {
        if (CSATrigger *rule = m_model->triggerAtRow(row))
            rules.append(rule);
    }
    emit itemsMoved(rules, iRow);
}

void QtKvlTSATriggerListTable::onRenameTriggerAction()
{
    editTriggerName(m_contextRule);
}

void QtKvlTSATriggerListTable::onDuplicateTriggerAction()
{
    emit duplicateSelectedTrigger();
}

void QtKvlTSATriggerListTable::onDeleteTriggerAction()
{
    emit deleteSelectedTrigger();
}

bool QtKvlTSATriggerListTable::event(QEvent *e)
{
    if (QToolTip::isVisible())
        QToolTip::hideText();
    // No move event follows once the pointer has left, so the mark of the last cell is taken away
    // here.
    if (e->type() == QEvent::Leave && m_hovered.isValid()) {
        setCellHovered(m_hovered, false);
        m_hovered = QPersistentModelIndex();
    } else if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        // indexAt() counts from the viewport, so the global position is mapped to it and not to
        // the table.
        const QModelIndex index = indexAt(viewport()->mapFromGlobal(help->globalPos()));
        if (index.isValid() && index.column() == 2) {
            // The tip names what a click would do, so an active rule shows "Deactivate".
            const bool on = index.data(QtKvlTSATriggerListTableItem::RuleRole).toBool();
            QToolTip::showText(help->globalPos(),
                               QtKvlWord::tr(on ? QStringLiteral("Deactivate") : QStringLiteral("Activate")), this);
            return true;
        }
    }
    return QTableView::event(e);
}

void QtKvlTSATriggerListTable::contextMenuEvent(QContextMenuEvent *e)
{
    CSATrigger *rule = triggerAt(indexAt(viewport()->mapFromGlobal(e->globalPos())));
    if (!rule)
        return;
    // Set before the menu opens, because exec() blocks and the Rename slot reads it while the menu
    // runs.
    m_contextRule = rule;
    QKvlMenu menu(this);
    menu.addAction(QtKvlWord::tr(QStringLiteral("Rename")), this, &QtKvlTSATriggerListTable::onRenameTriggerAction);
    menu.addAction(QtKvlWord::tr(QStringLiteral("Duplicate")), this,
                   &QtKvlTSATriggerListTable::onDuplicateTriggerAction);
    menu.addSeparator();
    menu.addAction(QtKvlWord::tr(QStringLiteral("Delete")), this, &QtKvlTSATriggerListTable::onDeleteTriggerAction);
    menu.exec(e->globalPos());
}

void QtKvlTSATriggerListTable::selectRowRange(int fromRow, int toRow)
{
    // Either end may come first: 5 to 2 selects rows 2, 3, 4 and 5, added from the top down. Rows
    // outside the table are cut off. Rules are only added, so callers clear the selection before.
    if (fromRow > toRow)
        std::swap(fromRow, toRow);
    for (int row = qMax(0, fromRow); row <= toRow && row < m_model->rowCount(); ++row)
        selectTrigger(m_model->triggerAtRow(row));
}

void QtKvlTSATriggerListTable::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Delete) || e->key() == Qt::Key_Backspace) {
        if (!m_selected.isEmpty())
            emit deleteSelectedTrigger();
        // Accepted even with nothing selected, so the key does not travel on to the parent.
        e->accept();
        return;
    }
    const bool up = e->key() == Qt::Key_Up;
    const bool down = e->key() == Qt::Key_Down;
    if (!up && !down) {
        QTableView::keyPressEvent(e);
        return;
    }
    // The keys go on from the row last reached; where none is (nothing
    // clicked yet, that row deleted) or the dialog has chosen another rule
    // since (opening, Add, Delete), from the rule it shows.
    if ((!m_current.isValid() || !m_selected.contains(triggerAt(m_current))) && !m_selected.isEmpty()) {
        const int shown = rowOfTrigger(m_selected.last());
        if (shown >= 0) {
            m_current = m_model->index(shown, 1);
            m_anchor = m_current;
        }
    }
    // With no current row this is -1 and neither direction moves. In a table of 4 rows, Up on row
    // 0 and Down on row 3 also leave everything as it is.
    const int row = m_current.isValid() ? m_current.row() : -1;
    const int target = up ? row - 1 : row + 1;
    if ((up && row > 0) || (down && row >= 0 && row < m_model->rowCount() - 1)) {
        m_current = m_model->index(target, m_current.column());
        // The earlier list is kept for comparison, so the clearing and selecting that follow end
        // in one signal at most.
        const QList<CSATrigger *> before = m_selected;
        m_rebuilding = true;
        clearSelectedTriggers(true);
        if (e->modifiers() == Qt::ShiftModifier && m_anchor.isValid()) {
            // The anchor stays put, so a range can shrink again: with the anchor at 2 and the
            // current row at 4, Shift+Up leaves rows 2 and 3 selected.
            selectRowRange(m_anchor.row(), target);
        } else {
            m_anchor = m_current;
            selectTrigger(triggerAt(m_current));
        }
        m_rebuilding = false;
        if (m_selected != before)
            emit selectionChanged();
    }
    e->accept();
}

void QtKvlTSATriggerListTable::mousePressEvent(QMouseEvent *e)
{
    // A right press is kept from the base class, which could change the selection; the menu comes
    // through its own event.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(e->pos());
        m_current = index;
        // The range is built here and the base handler skipped, as Qt would reckon a Shift range
        // from its own current index and not from m_anchor.
        if (e->modifiers() == Qt::ShiftModifier && m_anchor.isValid() && index.isValid()) {
            const QList<CSATrigger *> before = m_selected;
            m_rebuilding = true;
            clearSelectedTriggers(true);
            selectRowRange(m_anchor.row(), index.row());
            m_rebuilding = false;
            if (m_selected != before)
                emit selectionChanged();
            e->accept();
            return;
        }
        // Any other left press starts a new range here. A press on empty space makes the anchor
        // invalid, and the next Shift click is then handled by the base class.
        m_anchor = m_current;
    }
    QTableView::mousePressEvent(e);
}

void QtKvlTSATriggerListTable::mouseReleaseEvent(QMouseEvent *e)
{
    // mouseMoveEvent() marks a cell only when the pointer enters another one, so the cell still
    // under it is marked again here.
    setCellHovered(m_hovered, true);
    QTableView::mouseReleaseEvent(e);
}

void QtKvlTSATriggerListTable::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->pos());
    if (index.isValid() && index.column() == 1) {
        m_contextRule = triggerAt(index);
        // The dialog is modal, so the base handler below runs only after it has closed.
        editTriggerName(m_contextRule);
    }
    QTableView::mouseDoubleClickEvent(e);
}

void QtKvlTSATriggerListTable::mouseMoveEvent(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->pos());
    // m_hovered is a persistent index: it follows its cell when rows are inserted or removed above
    // it and turns invalid when its own row goes. Work is done only when the cell changes.
    if (index != QModelIndex(m_hovered)) {
        setCellHovered(m_hovered, false);
        m_hovered = index;
        setCellHovered(index, true);
    }
    QTableView::mouseMoveEvent(e);
}

void QtKvlTSATriggerListTable::dragEnterEvent(QDragEnterEvent *e)
{
    // Only drags begun in this table are taken. The same test stands in the move and drop
    // handlers, since each event is accepted or ignored by itself.
    if (e->source() != this) {
        e->ignore();
        return;
    }
    QTableView::dragEnterEvent(e);
}

void QtKvlTSATriggerListTable::dragMoveEvent(QDragMoveEvent *e)
{
    if (e->source() != this) {
        e->ignore();
        return;
    }
    QTableView::dragMoveEvent(e);
}

void QtKvlTSATriggerListTable::dropEvent(QDropEvent *e)
{
    if (e->source() != this) {
        e->ignore();
        return;
    }
    // The base class hands the drop to the model; the model's itemsMoved signal then reaches
    // onItemsMoved().
    QTableView::dropEvent(e);
}
