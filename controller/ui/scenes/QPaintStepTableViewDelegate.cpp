/*
 * Changes the font on a copy of the style option, since the one passed in is constant, and leaves
 * the drawing to the base class.
 */
#include "QPaintStepTableViewDelegate.h"

QPaintStepTableViewDelegate::QPaintStepTableViewDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void QPaintStepTableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyleOptionViewItem bold(option);
    bold.font.setBold(true);
    bold.font.setPixelSize(12);
    QStyledItemDelegate::paint(painter, bold, index);
}
