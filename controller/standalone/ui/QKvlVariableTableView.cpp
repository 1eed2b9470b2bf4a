/*
 * Shows the manager's variables in a table whose model is rebuilt as a whole on each refresh. The
 * new model is filled, handed to the view, and only then are the selection signal connected and
 * the columns sized, since both need what setModel sets up. A selection change repaints the
 * viewport and is passed on as selectionChanged. The device is only stored: the rows come from the
 * manager whatever its value.
 */
#include "QKvlVariableTableView.h"

#include "CSAVariable.h"
#include "QKvlStyle.h"
#include "QKvlVariableModel.h"
#include "QKvlVariableStyledItemDelegate.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Cuts off the fraction: a scaled value of 34.5 gives 34.
int varScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

} // namespace

QKvlVariableTableView::QKvlVariableTableView(QWidget *parent)
    : QTableView(parent)
    , m_flagColumnWidth(varScaled(40))
{
    setObjectName(QStringLiteral("QStandAloneView"));
    if (QKvlStyle::instance())
        m_tableIcon = QKvlStyle::instance()->icon(92, false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    horizontalHeader()->setFixedHeight(varScaled(23));
    verticalHeader()->hide();
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new QKvlVariableStyledItemDelegate(this));

    // The layout lays the label over the top left of the table, at the header's height; the label
    // lets mouse events through to what lies below it.
    auto *overlay = new QHBoxLayout(this);
    overlay->setContentsMargins(varScaled(8), 0, varScaled(8), 0);
    auto *label = new QLabel(QtKvlWord::tr(QStringLiteral("Variable")), this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFixedHeight(varScaled(23));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    overlay->addWidget(label, 0, Qt::AlignTop | Qt::AlignLeft);
    refresh(nullptr);
}

void QKvlVariableTableView::refresh(CSAControllerDevice *device)
{
    // Read before setModel replaces the selection model. The row number is kept, not the variable,
    // so after a change in the list it may stand for another variable.
    int remembered = -1;
    if (selectionModel()) {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (!rows.isEmpty())
            remembered = rows.first().row();
    }
    m_device = device;
    QKvlVariableModel *old = m_model;
    m_model = new QKvlVariableModel(this);
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const int count = manager ? manager->variableCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CSAVariable *variable = manager->variableAt(i);
        QList<QStandardItem *> items{new QStandardItem(variable->name()), new QStandardItem(variable->value()),
                                     new QStandardItem, new QStandardItem};
        items.first()->setIcon(m_tableIcon);
        m_model->appendRow(items);
    }
    setModel(m_model);
    // The old model goes only once the view has the new one.
    if (old)
        old->deleteLater();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QKvlVariableTableView::onSelectionChanged);

    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->setSectionResizeMode(3, QHeaderView::Fixed);
    setColumnWidth(1, varScaled(78));
    // The flag columns are at least as wide as their headers.
    const QFontMetrics metrics(header->font());
    const int padding = varScaled(12);
    // With a minimum of 40 and a padding of 12, a 35 pixel caption gives 47, while a 20 pixel one
    // gives 32 and the column stays at 40.
    setColumnWidth(2, std::max(m_flagColumnWidth, metrics.horizontalAdvance(m_model->headerData(2, Qt::Horizontal).toString()) + padding));
    setColumnWidth(3, std::max(m_flagColumnWidth, metrics.horizontalAdvance(m_model->headerData(3, Qt::Horizontal).toString()) + padding));
    header->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The signal is already connected, so restoring the row emits selectionChanged; a row past the
    // new end is dropped.
    if (remembered >= 0 && remembered < count)
        selectRow(remembered);
}

void QKvlVariableTableView::onSelectionChanged()
{
    // Repaints everything, because the model's font weight depends on the selection.
    viewport()->update();
    emit selectionChanged();
}
