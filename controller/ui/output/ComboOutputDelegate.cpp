/*
 * Puts a drop-down list in each target cell of the inputs and outputs tables and carries the
 * choice to the model. createEditor() fills the list for the row's universe, and setEditorData()
 * selects the entry whose data matches the cell's. When the user picks another,
 * onComboIndexChanged() emits commitData, on which the view calls setModelData(). The editor is a
 * wrapper around the list, so each method first has to get from one to the other.
 */
#include "ComboOutputDelegate.h"

#include "CSADeviceUniverse.h"
#include "OutputRouting.h"
#include "QInputsList.h"
#include "QKvlComboBox.h"
#include "QOutputsList.h"
#include "RoutingCellPainting.h"
#include "StyleLookup.h"

#include <QHBoxLayout>

ComboOutputDelegate::ComboboxWrapper::ComboboxWrapper(QWidget *parent)
    : QWidget(parent)
    , m_combo(new QKvlComboBox(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_combo, 0, Qt::AlignCenter);
    m_combo->setMinimumWidth(80);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    StyleLookup::useStyledDelegate(m_combo);
}

ComboOutputDelegate::ComboOutputDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *ComboOutputDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    const CSADeviceUniverse *universe = nullptr;
    bool outputTable = false;
    // The delegate's parent tells which table it serves, and so which choices the row gets. With
    // another parent, or a row without a universe, no editor is made.
    if (auto *outputs = qobject_cast<QOutputsList *>(this->parent())) {
        universe = outputs->universeOfRow(index.row());
        outputTable = true;
    } else if (auto *inputs = qobject_cast<QInputsList *>(this->parent())) {
        universe = inputs->universeOfRow(index.row());
    } else {
        return nullptr;
    }
    if (!universe)
        return nullptr;
    auto *wrapper = new ComboboxWrapper(parent);
    QKvlComboBox *combo = wrapper->comboBox();
    for (const sOutputChoice &choice : OutputRouting::targetChoices(universe, outputTable))
        combo->addItem(choice.text, choice.data);
    // Connected after the list is filled: the first item added changes the current index, which
    // would otherwise commit a value nobody chose.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ComboOutputDelegate::onComboIndexChanged);
    return wrapper;
}

void ComboOutputDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *wrapper = dynamic_cast<ComboboxWrapper *>(editor);
    if (!wrapper)
        return;
    QKvlComboBox *combo = wrapper->comboBox();
    // Showing the model's value must not count as a choice by the user, or it would be written
    // straight back.
    const bool blocked = combo->blockSignals(true);
    const QString data = index.data(Qt::UserRole).toString();
    int found = combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0) {
        // A bus or universe that no longer exists shows as none.
        const int none = combo->findData(QStringLiteral("-1"), Qt::UserRole, Qt::MatchExactly);
        if (none > 0)
            found = none;
    }
    if (found >= 0)
        combo->setCurrentIndex(found);
    combo->blockSignals(blocked);
}

void ComboOutputDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *wrapper = dynamic_cast<ComboboxWrapper *>(editor);
    if (!wrapper || !model)
        return;
    QKvlComboBox *combo = wrapper->comboBox();
    // The text is written with the model's signals blocked. Listeners hear of the second write
    // only, when text and target already agree.
    const bool blocked = model->blockSignals(true);
    model->setData(index, combo->currentText(), Qt::EditRole);
    model->blockSignals(blocked);
    model->setData(index, combo->currentData(), Qt::UserRole);
}

void ComboOutputDelegate::onComboIndexChanged(int)
{
    // sender() is the list, but the view knows the wrapper as its editor, so commitData has to
    // carry the wrapper. No closeEditor follows, which leaves the list open.
    auto *combo = qobject_cast<QWidget *>(sender());
    if (auto *wrapper = combo ? dynamic_cast<ComboboxWrapper *>(combo->parentWidget()) : nullptr)
        emit commitData(wrapper);
}

void ComboOutputDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    RoutingCellPainting::paintBackground(painter, cell);
}
