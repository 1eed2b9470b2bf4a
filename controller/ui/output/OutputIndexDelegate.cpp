/*
 * Keeps a number field in the port cells of the outputs table and writes each new value to the
 * model. createEditor() wires the field both to the delegate, for committing, and to the table,
 * for the note about a corrected entry. A change travels from the field through onIndexChanged()
 * and commitData to setModelData(). Cells that cannot be edited are drawn as plain text instead.
 */
#include "OutputIndexDelegate.h"

#include "QKvlIntEdit.h"
#include "QOutputsList.h"
#include "RoutingCellPainting.h"
#include "StyleLookup.h"

#include <QHBoxLayout>

OutputIndexDelegate::SpinBoxWrapper::SpinBoxWrapper(QWidget *parent)
    : QWidget(parent)
    , m_field(new QKvlIntEdit(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFixedWidth(StyleLookup::scaled(35));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_field, 0, Qt::AlignCenter);
    // The range is set before createEditor() connects the field, so a value adjusted here is not
    // committed.
    m_field->setRange(1, 100);
}

OutputIndexDelegate::OutputIndexDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *OutputIndexDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    if (!qobject_cast<QOutputsList *>(this->parent()))
        return nullptr;
    auto *wrapper = new SpinBoxWrapper(parent);
    connect(wrapper->field(), &QKvlIntEdit::valueChanged, this, &OutputIndexDelegate::onIndexChanged);
    // What became of a typed port is said under the table, with the row.
    auto *list = qobject_cast<QOutputsList *>(this->parent());
    // The row's label is read from column 0 now and kept by value in the handler below. The index
    // itself may not outlive this call.
    const QString row = index.sibling(index.row(), 0).data().toString();
    // With the list as context object, the connection ends when the list is destroyed.
    connect(wrapper->field(), &QKvlIntEdit::entryCorrected, list,
            [list, row](const QString &reason) { emit list->portNote(QStringLiteral("%1: %2").arg(row, reason)); });
    // An accepted entry sends an empty note in place of an earlier correction.
    connect(wrapper->field(), &QKvlIntEdit::entryTaken, list, [list] { emit list->portNote(QString()); });
    return wrapper;
}

void OutputIndexDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *wrapper = dynamic_cast<SpinBoxWrapper *>(editor);
    if (!wrapper)
        return;
    // Loading the cell's value would otherwise raise valueChanged and commit it back to the model.
    const bool blocked = wrapper->field()->blockSignals(true);
    wrapper->field()->setValue(index.data(Qt::UserRole).toInt());
    wrapper->field()->blockSignals(blocked);
}

void OutputIndexDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *wrapper = dynamic_cast<SpinBoxWrapper *>(editor);
    if (!wrapper || !model)
        return;
    const QString number = QString::number(wrapper->field()->value());
    const bool blocked = model->blockSignals(true);
    // The same number goes under both roles. The first write is silent, so listeners are told
    // once, after both are in place.
    model->setData(index, number, Qt::EditRole);
    model->blockSignals(blocked);
    model->setData(index, number, Qt::UserRole);
}

void OutputIndexDelegate::onIndexChanged(int)
{
    // The signal comes from the field, while the view's editor is the wrapper around it;
    // commitData needs the latter.
    auto *field = qobject_cast<QWidget *>(sender());
    if (auto *wrapper = field ? dynamic_cast<SpinBoxWrapper *>(field->parentWidget()) : nullptr)
        emit commitData(wrapper);
}

void OutputIndexDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A cell that is not editable shows its own text, so it gets the ordinary painting.
    if (!(index.flags() & Qt::ItemIsEditable)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    RoutingCellPainting::paintBackground(painter, cell);
}
