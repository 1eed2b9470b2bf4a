/*
 * Picks by column between drawing a pixmap over the style's item panel and leaving the cell to
 * QStyledItemDelegate.
 */
#include "QIconDelegate.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QPainter>

QIconDelegate::QIconDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_iconSize(qRound(QKvlStyle::scaledValue(12)))
{
}

void QIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const int column = index.column();
    if (column == 0) {
        // Drawn first, so that selection and hover backgrounds lie beneath the strip.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        // The strip keeps its width and is stretched to the row: 4 by 10 pixels in a row 20 high
        // is drawn 4 by 20.
        const QPixmap strip = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!strip.isNull())
            painter->drawPixmap(QRect(opt.rect.topLeft(), QSize(strip.width(), opt.rect.height())), strip);
    } else if (column == 1 || column == 4 || column == 5) {
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        // Asking for Normal mode keeps the icon's look the same in selected and disabled rows.
        const QPixmap pixmap = opt.icon.pixmap(QSize(m_iconSize, m_iconSize), QIcon::Normal, QIcon::Off);
        QRect target(QPoint(0, 0), QSize(m_iconSize, m_iconSize));
        target.moveCenter(opt.rect.center());
        painter->drawPixmap(target, pixmap);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    painter->restore();
}
