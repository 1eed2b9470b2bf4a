#include "QKvlEdmxModelItemDelegate.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace {

QPixmap edmxGlyph(int glyph, int side)
{
    if (QKvlStyle *style = QKvlStyle::instance())
        return style->icon(glyph, false).pixmap(side, side);
    QPixmap empty(side, side);
    empty.fill(Qt::transparent);
    return empty;
}

} // namespace

QKvlEdmxModelItemDelegate::QKvlEdmxModelItemDelegate(QTableView *view)
    : QStyledItemDelegate(view), m_view(view)
{
    const int side = int(QKvlStyle::scaledValue(12));
    m_ticked = edmxGlyph(34, side);
    m_unticked = edmxGlyph(33, side);
}

QRect QKvlEdmxModelItemDelegate::tickSquare(const QRect &cell)
{
    return QRect(cell.left(), cell.top(), cell.height(), cell.height()).adjusted(1, 1, -1, -1);
}

void QKvlEdmxModelItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The standard cell, its text after the square that stands for the
    // check box.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.rect.setLeft(cell.rect.left() + option.rect.height());
    const QWidget *widget = option.widget;
    QStyle *cellStyle = widget ? widget->style() : QApplication::style();
    cellStyle->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QRect square = tickSquare(option.rect);
    QKvlStyle *style = QKvlStyle::instance();
    painter->fillRect(square, style ? style->color(49) : option.palette.color(QPalette::Button));
    const int side = int(QKvlStyle::scaledValue(12));
    const int shift = int(QKvlStyle::scaledValue(8));
    const QRect glyph(square.center().x() - side / 2 + shift, square.center().y() - side / 2, side, side);
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    painter->drawPixmap(glyph, ticked ? m_ticked : m_unticked);
}

bool QKvlEdmxModelItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!model || !index.isValid() || index.column() != 0 || !(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Taken, so that a double click does not tick twice.
        return mouse->button() == Qt::LeftButton && tickSquare(option.rect).contains(mouse->pos());
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !tickSquare(option.rect).contains(mouse->pos()))
        return false;
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
