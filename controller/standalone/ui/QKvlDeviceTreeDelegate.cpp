// QKvlDeviceTreeDelegate: the device tree's cell painting.

#include "QKvlDeviceTreeDelegate.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace {

int delegateScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

// Falls back when no style instance exists or its palette has too few colours, so painting never
// depends on a loaded style.
QColor delegateColor(int index, const QColor &fallback)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style && index < style->colorCount() ? style->color(index) : fallback;
}

// Accepts a decoration stored as a pixmap or as an icon. A missing decoration ends as a null
// pixmap, which paint() skips.
QPixmap decorationPixmap(const QModelIndex &index, const QSize &size)
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.canConvert<QPixmap>()) {
        const QPixmap pixmap = value.value<QPixmap>();
        // The aspect ratio is kept, so a 32x16 picture asked for at 16x16 comes back as 16x8.
        return pixmap.size() == size || pixmap.isNull() ? pixmap : pixmap.scaled(size, Qt::KeepAspectRatio);
    }
    return value.value<QIcon>().pixmap(size);
}

} // namespace

QKvlDeviceTreeDelegate::QKvlDeviceTreeDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    // Icon sizes are fixed here once, whereas the offsets in paint() are scaled on every call.
    const int small = delegateScaled(12);
    const int large = delegateScaled(16);
    m_smallSize = QSize(small, small);
    m_largeSize = QSize(large, large);
}

void QKvlDeviceTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    painter->save();
    QStyleOptionViewItem opt = option;
    // Fills the copy with the index's text, font, icon and alignment; the sub-element rectangles
    // below are computed from these.
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The base class paint() is not called, so a column without a branch here stays blank.
    const int column = index.column();
    if (column == 0) {
        const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        const QPixmap pixmap = decorationPixmap(index, m_largeSize);
        if (!pixmap.isNull())
            painter->drawPixmap(iconRect.topLeft(), pixmap);
        QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // Moving only the left edge also narrows the rectangle, so the elision below already
        // allows for the gap.
        textRect.setLeft(textRect.left() + delegateScaled(10));
        const QString text = opt.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setFont(opt.font);
        painter->setPen(selected ? delegateColor(11, Qt::white) : delegateColor(8, Qt::lightGray));
        painter->drawText(textRect, int(opt.displayAlignment), text);
    } else if (column == 1 || column == 3) {
        const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        const QPixmap pixmap = decorationPixmap(index, m_smallSize);
        if (!pixmap.isNull())
            painter->drawPixmap(iconRect.topLeft(), pixmap);
    } else if (column == 2) {
        const QString text = index.data().toString();
        // Only empty text suppresses the badge; a count of "0" would still be drawn.
        if (!text.isEmpty()) {
            const QRect bounds = opt.fontMetrics.boundingRect(text);
            const int h = bounds.height();
            // Never narrower than high: at scale 1, text 7 wide and 14 high gives a 14x14 badge,
            // and text 30 wide gives 32x14.
            const int w = qMax(h, bounds.width() + delegateScaled(2));
            const QPoint centre = opt.rect.center();
            const QRect badge(centre.x() - w / 2, centre.y() - h / 2, w, h);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QColor(QStringLiteral("#555555")));
            painter->setBrush(QColor(QStringLiteral("#555555")));
            const int radius = delegateScaled(2);
            painter->drawRoundedRect(badge, radius, radius);
            painter->setPen(Qt::white);
            painter->setFont(opt.font);
            painter->drawText(badge, Qt::AlignCenter, text);
        }
    }
    // The view paints its other cells with the same painter, so pen, brush, font and antialiasing
    // must not leak out.
    painter->restore();
}
