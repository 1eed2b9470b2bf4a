/*
 * Paints through the base delegate with a copy of the style option, since the option passed in is
 * const; only selected rows get the bold font.
 */
#include "BoldItemDelegate.h"

BoldItemDelegate::BoldItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void BoldItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    if (option.state & QStyle::State_Selected) {
        initStyleOption(&copy, index);
        copy.font.setBold(true);
    }
    QStyledItemDelegate::paint(painter, copy, index);
}
