/*
 * Draws one channel as a row of five zones and turns mouse events on them into a line click, a
 * delete request or a drag. Drawing and hit-testing both take their geometry from zoneRect, so
 * they agree. Visible changes mark a cached picture dirty and ask for an update; paintEvent
 * redraws the picture only when it is stale, then copies it to the screen. A drag needs a selected
 * row, which the press before it brings about through the table.
 */
#include "QtKvlProfileBuilderTableItem.h"

#include "CFXLChannel.h"
#include "QKvlStyle.h"
#include "QTrovaPro2Style.h"
#include "QtKvlProfileBuilderTable.h"

#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

QColor profileBuilderItemColor(int index, const QColor &fallback)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->color(index) : fallback;
}

QIcon::Mode profileBuilderItemMode(bool pressed, bool hovered)
{
    return pressed ? QIcon::Selected : hovered ? QIcon::Active : QIcon::Normal;
}

} // namespace

QtKvlProfileBuilderTableItem::QtKvlProfileBuilderTableItem(QtKvlProfileBuilderTable *table)
    : QWidget(table)
    , m_table(table)
    , m_rowHeight(int(QKvlStyle::scaledValue(27)))
    , m_iconSize(int(QKvlStyle::scaledValue(12)))
{
    setFixedHeight(m_rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// Asks for no repaint: a new row starts dirty, and refreshTable calls invalidate after changing an
// existing one.
void QtKvlProfileBuilderTableItem::setSwatch(const QColor &color, const QString &shortName)
{
    m_swatch = color;
    m_shortName = shortName;
}

void QtKvlProfileBuilderTableItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    invalidate();
}

void QtKvlProfileBuilderTableItem::invalidate()
{
    m_dirty = true;
    update();
}

// The three left zones touch each other, the delete zone keeps to the right edge, and the name
// takes the space between, less a margin on both sides. If scaledValue returned its argument
// unchanged, a row 280 wide would have the swatch at x 24 to 35, the name at 46 to 247 and the
// delete zone at 258 to 269.
QRect QtKvlProfileBuilderTableItem::zoneRect(int zone, bool centred) const
{
    const int m = int(QKvlStyle::scaledValue(10));
    const int w = m_iconSize;
    const int h = height();
    QRect full;
    switch (zone) {
    case HandleZone:
        full = QRect(0, 0, w, h);
        break;
    case NumberZone:
        // QRect::right() is the last column inside the rectangle, so the next zone starts one
        // further on.
        full = QRect(zoneRect(HandleZone).right() + 1, 0, w, h);
        break;
    case SwatchZone:
        full = QRect(zoneRect(NumberZone).right() + 1, 0, w, h);
        break;
    case NameZone: {
        const QRect swatch = zoneRect(SwatchZone);
        const QRect remove = zoneRect(DeleteZone);
        full = QRect(QPoint(swatch.right() + 1 + m, 0), QPoint(remove.left() - 1 - m, h - 1));
        break;
    }
    case DeleteZone:
        full = QRect(width() - m - w, 0, w, h);
        break;
    default:
        return QRect();
    }
    if (!centred)
        return full;
    return QRect(full.x(), (h - w) / 2, w, w);
}

void QtKvlProfileBuilderTableItem::drawPicture(qreal ratio)
{
    const QSize pixels = size() * ratio;
    m_picture = QPixmap(pixels);
    // Set before the painter opens, so that everything below draws in widget coordinates: a 280 by
    // 27 row at ratio 2 has 560 by 54 pixels.
    m_picture.setDevicePixelRatio(ratio);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    // The cast also gives null when there is no style instance, so the widget's own font covers
    // both cases.
    if (auto *style = dynamic_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        font = m_selected ? style->semiBoldFont() : style->regularFont();
    else
        font.setBold(m_selected);
    painter.setFont(font);
    // 1. Background.
    painter.fillRect(rect(), profileBuilderItemColor(m_selected ? 51 : 49, m_selected ? QColor(0xd0, 0xe4, 0xf8)
                                                                                       : QColor(Qt::white)));
    QKvlStyle *style = QKvlStyle::instance();
    const QSize icon(m_iconSize, m_iconSize);
    // 2. Handle.
    if (style)
        style->icon(66, m_selected)
            .paint(&painter, zoneRect(HandleZone, true), Qt::AlignCenter,
                   profileBuilderItemMode(m_pressed[HandleZone], m_hovered == HandleZone));
    // 3. Swatch.
    painter.setPen(QPen(m_swatch.darker(150), 1));
    painter.setBrush(m_swatch);
    const qreal radius = QKvlStyle::scaledValue(2);
    painter.drawRoundedRect(zoneRect(SwatchZone, true), radius, radius);
    // 4. Number and name.
    painter.setPen(profileBuilderItemColor(m_selected ? 11 : 8, QColor(0x33, 0x33, 0x33)));
    if (m_channel) {
        painter.drawText(zoneRect(NumberZone), Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_channel->index + 1));
        const QRect name = zoneRect(NameZone);
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(m_channel->name, Qt::ElideRight, name.width()));
    }
    // 5. Delete button.
    if (style)
        style->icon(88, m_selected)
            .paint(&painter, zoneRect(DeleteZone, true), Qt::AlignCenter,
                   profileBuilderItemMode(m_pressed[DeleteZone], m_hovered == DeleteZone));
    // 6. Bottom line.
    painter.setPen(QPen(QColor(QStringLiteral("#DFDFDF")), 1));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    m_dirty = false;
    m_drawnWithFocus = hasFocus();
}

void QtKvlProfileBuilderTableItem::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The size is multiplied and rounded just as in drawPicture, so the two compare equal at
    // fractional ratios too: a height of 27 at 1.5 gives 41 in both.
    if (m_dirty || m_picture.devicePixelRatio() != ratio || m_picture.size() != size() * ratio
        || m_drawnWithFocus != hasFocus())
        drawPicture(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void QtKvlProfileBuilderTableItem::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    for (int zone = 0; zone < ZoneCount; ++zone) {
        if (zoneRect(zone).contains(event->pos())) {
            m_pressed[zone] = true;
            if (zone == HandleZone)
                m_dragArmed = true;
        }
    }
    // The table and the view handle this before it returns, so m_selected is already set when the
    // first move arrives.
    emit lineClicked(event->modifiers());
    setFocus();
    m_dirty = true;
    update();
}

void QtKvlProfileBuilderTableItem::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selected && m_dragArmed && (event->buttons() & Qt::LeftButton) && visibleRegion().contains(event->pos())) {
        // Disarmed before exec, which runs until the drag ends. By then the drop may have bound
        // this row to another channel, so the method returns without touching the row again.
        m_dragArmed = false;
        auto *drag = new QDrag(m_table);
        auto *data = new QMimeData;
        // The drop looks only at the format; the channels to move come from the table's selection.
        data->setData(QtKvlProfileBuilderTable::dragKey(), QByteArray());
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        return;
    }
    int hovered = -1;
    for (int zone = 0; zone < ZoneCount && hovered < 0; ++zone) {
        if (zoneRect(zone).contains(event->pos()))
            hovered = zone;
    }
    if (hovered != m_hovered) {
        m_hovered = hovered;
        invalidate();
    }
}

void QtKvlProfileBuilderTableItem::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Taken before the flags are cleared: a delete needs both press and release inside the delete
    // zone, so sliding off cancels it.
    const bool remove = m_pressed[DeleteZone] && zoneRect(DeleteZone).contains(event->pos());
    m_hovered = -1;
    m_dragArmed = false;
    for (bool &pressed : m_pressed)
        pressed = false;
    m_dirty = true;
    update();
    // Last: the row may go away with its channel.
    if (remove && m_channel)
        emit deleteClicked(m_channel);
}

void QtKvlProfileBuilderTableItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = -1;
    invalidate();
}

void QtKvlProfileBuilderTableItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width moves the delete zone, so a press made on the old layout no longer counts.
    for (bool &pressed : m_pressed)
        pressed = false;
    invalidate();
}
