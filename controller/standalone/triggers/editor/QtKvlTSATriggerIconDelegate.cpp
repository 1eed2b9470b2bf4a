/*
 * Paints as the styled delegate does, but hands it a square decoration size of 12 scaled units,
 * set in a copy because the option passed in is const.
 */
#include "QtKvlTSATriggerIconDelegate.h"

#include "QKvlStyle.h"

#include <QPainter>

QtKvlTSATriggerIconDelegate::QtKvlTSATriggerIconDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_iconSize(int(QKvlStyle::scaledValue(12)))
{
}

void QtKvlTSATriggerIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    painter->save();
    QStyleOptionViewItem opt(option);
    opt.decorationSize = QSize(m_iconSize, m_iconSize);
    QStyledItemDelegate::paint(painter, opt, index);
    painter->restore();
}
