/*
 * Draws the standard cell first and then, on columns 2 and 3, an icon for the variable's flag. The
 * flag is fetched from the manager by row number at each paint, not from the model, so the table's
 * rows must stay in the manager's order.
 */
#include "QKvlVariableStyledItemDelegate.h"

#include "CSAVariable.h"
#include "QKvlStyle.h"
#include "QtKvlStandAloneManager.h"

#include <QPainter>

QKvlVariableStyledItemDelegate::QKvlVariableStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void QKvlVariableStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() != 2 && index.column() != 3)
        return;
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const CSAVariable *variable = manager ? manager->variableAt(index.row()) : nullptr;
    QKvlStyle *style = QKvlStyle::instance();
    // With no variable or no style the cell keeps its standard painting.
    if (!variable || !style)
        return;
    const bool on = index.column() == 2 ? variable->isCached() : variable->isStorage();
    const int side = int(QKvlStyle::scaledValue(12));
    QRect target(0, 0, side, side);
    target.moveCenter(option.rect.center());
    style->icon(on ? 34 : 33, false).paint(painter, target);
}
