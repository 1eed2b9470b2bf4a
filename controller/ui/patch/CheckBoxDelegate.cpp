/*
 * Lets the base delegate paint the cell first, then lays a centred check mark over it when
 * isFlagCell() accepts the index. The mark comes from the program's style if there is one,
 * otherwise from a small box drawn here.
 */
#include "CheckBoxDelegate.h"

#include "PatchStyle.h"
#include "QKvlStyle.h"

#include <QPainter>
#include <QTreeView>

CheckBoxDelegate::CheckBoxDelegate(QTreeView *parent)
    : QStyledItemDelegate(parent)
    , m_view(parent)
{
}

// The meaning of a column depends on the tree level: column 3 is a flag in a row that has a
// parent, but not in a top-level row, where 4 to 6 are.
bool CheckBoxDelegate::isFlagCell(const QModelIndex &index)
{
    if (!index.isValid())
        return false;
    const bool channelRow = index.parent().isValid();
    return channelRow ? (index.column() == 2 || index.column() == 3) : (index.column() >= 4 && index.column() <= 6);
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyledItemDelegate::paint(painter, opt, index);
    if (!isFlagCell(index))
        return;
    const bool on = index.data(Qt::EditRole).toBool();
    const int size = PatchStyle::scaled(12);
    QPixmap pixmap;
    if (QKvlStyle *style = QKvlStyle::instance()) {
        const QIcon icon = style->toggleIcon(33, 34, true);
        pixmap = icon.pixmap(QSize(size, size), on ? QIcon::Selected : QIcon::Normal, on ? QIcon::On : QIcon::Off);
    }
    if (pixmap.isNull()) {
        // Without the program's icons: a plain box, filled when set.
        pixmap = QPixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter box(&pixmap);
        box.setPen(option.palette.color(QPalette::Text));
        box.setBrush(on ? option.palette.color(QPalette::Highlight) : QColor(Qt::transparent));
        // An outline adds one pixel to the rectangle's size, so 11 x 11 fills the pixmap when size
        // is 12.
        box.drawRect(0, 0, size - 1, size - 1);
    }
    // Pixmap sizes are in device pixels: 24 pixels at ratio 2 cover 12 units, so in a cell 20
    // units wide the mark starts 4 from the left.
    const qreal ratio = pixmap.devicePixelRatio();
    const QRect rect = option.rect;
    const int x = rect.left() + int((rect.width() - pixmap.width() / ratio) * 0.5);
    const int y = rect.top() + int((rect.height() - pixmap.height() / ratio) * 0.5);
    painter->drawPixmap(x, y, pixmap);
}
