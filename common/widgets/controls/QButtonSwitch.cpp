/*
 * Paints a two-state switch whose geometry is computed from the current size at each paint, so
 * nothing has to be updated on a resize.
 */
#include "QButtonSwitch.h"

#include <QPainter>

#include "QKvlStyle.h"

QButtonSwitch::QButtonSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
}

qreal QButtonSwitch::trackRadius() const
{
    // For 40 by 20 this gives 13.3, more than half the height; Qt limits the vertical radius to
    // 10, so the ends are fully curved.
    return qMin(width(), height()) / 1.5;
}

// The knob sits half the shorter side from its end: at 40 by 20 it is at (10, 10) when off and
// (30, 10) when on.
QPointF QButtonSwitch::knobCenter() const
{
    const int b = qMin(width(), height());
    QPointF c(b / 2.0, b / 2.0);
    if (isChecked())
        c.setX(width() - b / 2.0);
    return c;
}

int QButtonSwitch::knobRadius() const
{
    return qMin(width(), height()) / 2 - int(QKvlStyle::scaledValue(1));
}

void QButtonSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal r = trackRadius();
    painter.setPen(QPen(QColor(QStringLiteral("#D6D6D6")), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(QStringLiteral("#F5F5F5")));
    painter.drawRoundedRect(rect(), r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(isChecked() ? QStringLiteral("#2E8CEB") : QStringLiteral("#B9B9B9")));
    const int k = knobRadius();
    painter.drawEllipse(knobCenter(), k, k);
}
