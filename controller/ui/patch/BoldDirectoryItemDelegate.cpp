/*
 * Sets the font weight by whether an entry has children, then leaves the drawing to the base
 * delegate.
 */
#include "BoldDirectoryItemDelegate.h"

BoldDirectoryItemDelegate::BoldDirectoryItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void BoldDirectoryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    // In Qt's weight scale 75 is bold and 50 is normal.
    copy.font.setWeight(index.model() && index.model()->hasChildren(index) ? 75 : 50);
    QStyledItemDelegate::paint(painter, copy, index);
}
