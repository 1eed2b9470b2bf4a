/*
 * Paints the stored rectangles as borderless rounded shapes. The setters only store values, so a
 * change shows at the next repaint.
 */
#include "DragWidget.h"

#include "QTouchStyle.h"

#include <QPainter>

DragWidget::DragWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor DragWidget::fillColor() const
{
    // Asks the style on every call, so the valid colour follows a change there.
    return m_valid ? QTouchStyle::instance()->color(13) : m_invalidColor;
}

void DragWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    for (const QRect &r : m_rects)
        painter.drawRoundedRect(QRectF(r), m_radius, m_radius);
}
