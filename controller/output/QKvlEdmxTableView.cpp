#include "QKvlEdmxTableView.h"

#include "QKvlEdmxModel.h"
#include "QKvlEdmxModelItemDelegate.h"
#include "QKvlStyle.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItem>

QKvlEdmxTableView::QKvlEdmxTableView(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("QStandAloneView"));
    if (QKvlStyle *style = QKvlStyle::instance())
        m_icon = style->icon(92, false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setAcceptDrops(false);
    horizontalHeader()->setFixedHeight(int(QKvlStyle::scaledValue(23)));
    verticalHeader()->hide();
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setItemDelegateForColumn(0, new QKvlEdmxModelItemDelegate(this));
    setTargets({});
}

void QKvlEdmxTableView::setupHeader()
{
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionsClickable(false);
    m_model->resetTicks();
}

void QKvlEdmxTableView::setTargets(const QList<sEdmxTarget> &targets)
{
    if (m_model)
        m_model->deleteLater();
    m_model = new QKvlEdmxModel(this);
    m_model->setIcon(m_icon);
    QItemSelectionModel *oldSelection = selectionModel();
    setModel(m_model);
    delete oldSelection;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QKvlEdmxTableView::onSelectionChanged);
    setupHeader();
    m_model->removeRows(0, m_model->rowCount());

    disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
               &QKvlEdmxTableView::onSelectionChanged);
    for (const sEdmxTarget &target : targets) {
        auto *name = new QStandardItem(target.name);
        name->setData(target.kind, Qt::UserRole);
        auto *address = new QStandardItem(target.address);
        auto *index = new QStandardItem();
        index->setData(target.targetIndex + 1, Qt::DisplayRole);
        m_model->appendRow({name, address, index});
    }
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QKvlEdmxTableView::onSelectionChanged);
    setupHeader();
}

QList<sEdmxTarget> QKvlEdmxTableView::targets() const
{
    QList<sEdmxTarget> list;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex first = m_model->index(row, 0);
        sEdmxTarget target;
        target.kind = first.data(Qt::UserRole).toInt();
        target.name = first.data(Qt::DisplayRole).toString();
        target.address = m_model->index(row, 1).data(Qt::DisplayRole).toString();
        target.targetIndex = m_model->index(row, 2).data(Qt::DisplayRole).toInt() - 1;
        target.ticked = first.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        list << target;
    }
    return list;
}

void QKvlEdmxTableView::onSelectionChanged()
{
    emit selectionChanged();
}
