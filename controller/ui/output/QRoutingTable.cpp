/*
 * Keeps three things in step: the view's selection, the list of selected universes and the
 * semi-bold rows of the model. A selection made by the user enters through onSelectionChanged and
 * one made by code through selectUniverse; both end in selectUniverses, which stores and announces
 * the result. Derived tables rebuild their rows between beginRebuild and endRebuild, so that
 * half-built rows do not reach the handlers.
 */
#include "QRoutingTable.h"

#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"
#include "QRoutingItemModel.h"
#include "StyleLookup.h"

#include <QHeaderView>
#include <QScrollBar>

QRoutingTable::QRoutingTable(QRoutingItemModel *model, QWidget *parent)
    : QTableView(parent)
    , m_routingModel(model)
{
    setObjectName(QStringLiteral("QOutputsListTableView"));
    model->setParent(this);
    setModel(model);
    // Must follow setModel, which creates the selection model that is connected here.
    connectModel();
    setShowGrid(false);
    horizontalHeader()->setFixedHeight(StyleLookup::scaled(23));
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void QRoutingTable::connectModel()
{
    connect(m_routingModel, &QStandardItemModel::dataChanged, this, &QRoutingTable::onDataChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QRoutingTable::onSelectionChanged);
}

void QRoutingTable::disconnectModel()
{
    disconnect(m_routingModel, &QStandardItemModel::dataChanged, this, &QRoutingTable::onDataChanged);
    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QRoutingTable::onSelectionChanged);
}

void QRoutingTable::beginRebuild()
{
    disconnectModel();
    m_selected.clear();
    m_routingModel->setSelectedRows({});
    // Read before the rows are replaced, since removing them can shrink the scroll range and lose
    // the position.
    m_scroll = verticalScrollBar()->value();
}

void QRoutingTable::endRebuild()
{
    connectModel();
    viewport()->update();
    verticalScrollBar()->setValue(m_scroll);
}

void QRoutingTable::pushQuietly(QKvlUndoCommand *command)
{
    // Blocks the command's own signals for the first redo only; later undos and redos refresh the
    // views as usual.
    command->blockSignals(true);
    pushUndoCommand(command);
    command->blockSignals(false);
}

int QRoutingTable::rowOfUniverse(const CSADeviceUniverse *universe) const
{
    for (int row = 0; row < m_universes.size(); ++row) {
        if (m_universes.at(row) == universe)
            return row;
    }
    return -1;
}

void QRoutingTable::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QList<CSADeviceUniverse *> universes;
    QModelIndexList rows = selectionModel()->selectedRows(0);
    // Selected rows come in the order of selection, so they are sorted to list the universes from
    // top to bottom.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        if (CSADeviceUniverse *u = universeOfRow(index.row()))
            universes.append(u);
    }
    selectUniverses(universes);
}

void QRoutingTable::selectUniverse(CSADeviceUniverse *universe)
{
    selectUniverses(universe ? QList<CSADeviceUniverse *>{universe} : QList<CSADeviceUniverse *>());
}

void QRoutingTable::selectUniverses(const QList<CSADeviceUniverse *> &universes)
{
    // Without the block, clearing and selecting would call onSelectionChanged again from inside
    // this method. The view misses these changes too, hence the explicit repaint at the end.
    const bool blocked = selectionModel()->blockSignals(true);
    selectionModel()->clearSelection();
    QSet<int> rows;
    QList<CSADeviceUniverse *> shown;
    for (CSADeviceUniverse *u : universes) {
        const int row = rowOfUniverse(u);
        // Universes that have no row are dropped from the stored selection as well.
        if (row < 0)
            continue;
        rows.insert(row);
        shown.append(u);
        selectionModel()->select(m_routingModel->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    selectionModel()->blockSignals(blocked);
    m_routingModel->setSelectedRows(rows);
    m_selected = shown;
    // Sent after the state is stored, so a receiver that asks selectedUniverses gets the new list.
    emit selectionChanged(m_selected);
    viewport()->update();
}
