/*
 * Paints one list cell in layers: the list's background, the style's item panel, the icon, then
 * the text, with the geometry asked of the style and the colours and sizes taken from PatchStyle.
 */
#include "QFixtureViewCheckboxItemDelegate.h"

#include "PatchStyle.h"

#include <QApplication>
#include <QPainter>

QFixtureViewCheckboxItemDelegate::QFixtureViewCheckboxItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_iconSize(PatchStyle::scaled(5))
{
}

void QFixtureViewCheckboxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    // The fill goes first: the panel drawn next carries the selection highlight, which a later
    // fill would hide.
    painter->fillRect(opt.rect, PatchStyle::color(0));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    const int s = int(m_iconSize);
    const QRect decoration = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget);
    if (!opt.icon.isNull())
        painter->drawPixmap(decoration.topLeft(), opt.icon.pixmap(QSize(s, s), QIcon::Normal, QIcon::Off));
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // Moves only the left edge, so the text rectangle narrows and the elision below uses the
    // reduced width.
    text.setLeft(text.left() + PatchStyle::scaled(4));
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(PatchStyle::color((opt.state & QStyle::State_Selected) ? 11 : 8));
    painter->drawText(text, int(opt.displayAlignment),
                      opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, text.width()));
    painter->restore();
}
