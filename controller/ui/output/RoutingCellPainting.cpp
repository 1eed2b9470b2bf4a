/*
 * Draws an item through the widget's style after removing its text and icon, which leaves the
 * background and the selection.
 */
#include "RoutingCellPainting.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>

void RoutingCellPainting::paintBackground(QPainter *painter, const QStyleOptionViewItem &cell)
{
    QStyleOptionViewItem background(cell);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = background.widget;
    // Options without a widget fall back to the application's style.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}
