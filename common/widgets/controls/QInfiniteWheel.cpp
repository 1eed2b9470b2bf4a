/*
 * Paints a round dial and turns mouse drags into value steps in place of QDial's own pointer
 * handling. A press starts the drag in m_drag and records the value, each move adds a step, and
 * the release ends it. The symbol is built around the origin on resize, so painting only has to
 * translate and rotate it. Lengths are multiples of m_unit, a hundredth of the side.
 */
#include "QInfiniteWheel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "QKvlStyle.h"

QInfiniteWheel::QInfiniteWheel(QWidget *parent)
    : QDial(parent)
{
    setWrapping(true);
    setRange(0, 360);
    const int side = int(QKvlStyle::scaledValue(42));
    m_unit = side / 100.0;
    const QPalette palette = QApplication::palette();
    m_normalColor = palette.color(QPalette::Base);
    m_hoverColor = palette.color(QPalette::Base);
    m_currentColor = m_normalColor;
    m_discColor = palette.color(QPalette::AlternateBase);
    setFixedSize(side, side);
}

void QInfiniteWheel::setSize(int side)
{
    // The unit must be set before the size, because the resize event rebuilds the symbol from it.
    m_unit = side / 100.0;
    setFixedSize(side, side);
}

void QInfiniteWheel::setNormalColor(const QColor &color)
{
    m_normalColor = color;
    update();
}

void QInfiniteWheel::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
    update();
}

void QInfiniteWheel::setColorState(int state)
{
    if (state == 0)
        m_currentColor = m_normalColor;
    else if (state == 1)
        m_currentColor = m_hoverColor;
    else if (state == 2)
        m_currentColor = m_thirdColor;
}

void QInfiniteWheel::rebuildSymbol()
{
    const double u = m_unit;
    // Distance from the centre to the inner tips of the triangles. For a side of 100 the unit is
    // 1, w is 39 and the bases lie at 45, reaching into the ring, whose inner edge is at 43.
    const double w = double(int(width() / 2 - 11 * u));
    QPainterPath path;
    path.addRoundedRect(QRectF(15 * u, -4 * u, 22 * u, 8 * u), 4 * u, 4 * u);
    path.addRoundedRect(QRectF(-37 * u, -4 * u, 22 * u, 8 * u), 4 * u, 4 * u);
    path.addRoundedRect(QRectF(-4 * u, 15 * u, 8 * u, 22 * u), 4 * u, 4 * u);
    path.addRoundedRect(QRectF(-4 * u, -37 * u, 8 * u, 22 * u), 4 * u, 4 * u);
    auto triangle = [&path](QPointF a, QPointF b, QPointF c) {
        QPolygonF polygon;
        polygon << a << b << c << a;
        path.addPolygon(polygon);
    };
    const double o = w + 6 * u;
    triangle({-4 * u, -o}, {4 * u, -o}, {0, -w});
    triangle({0, w}, {4 * u, o}, {-4 * u, o});
    triangle({w, 0}, {o, 4 * u}, {o, -4 * u});
    triangle({-w, 0}, {-o, 4 * u}, {-o, -4 * u});
    // The diagonal triangles are the straight ones turned by 45 degrees. Depth 6 and half width 4
    // become 4.243 and 2.828 along each axis; their difference and sum give the offsets 1.414 and
    // 7.071.
    const double g = w * 0.70710678118654752;
    const double a = g + 1.414 * u;
    const double b = g + 7.071 * u;
    triangle({-g, -g}, {-a, -b}, {-b, -a});
    triangle({g, -g}, {a, -b}, {b, -a});
    triangle({-g, g}, {-a, b}, {-b, a});
    triangle({g, g}, {a, b}, {b, a});
    m_symbol = path;
}

void QInfiniteWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_drag.press(this, event->pos());
    m_fine = value();
    emit sliderPressed();
}

void QInfiniteWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.isPressed())
        return;
    const int d = m_drag.risenTo(event->pos());
    if (d == 0)
        return;
    int next;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Fractions gather in m_fine, since rounding each small step would lose it: from 90, sixty
        // steps of 1 reach about 90.6 and the value becomes 91.
        m_fine += d / 100.0;
        next = qRound(m_fine);
    } else {
        next = value() + d;
        // Keeps the fine value in step, so pressing Shift in mid-drag carries on from here.
        m_fine = next;
    }
    // With wrapping on, QDial folds values outside the range back into it: 365 becomes 5 and -10
    // becomes 350.
    QAbstractSlider::setValue(next);
    m_drag.holdStill(this);
}

void QInfiniteWheel::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_drag.release(this))
        return;
    emit sliderReleased();
}

void QInfiniteWheel::focusOutEvent(QFocusEvent *event)
{
    // Losing focus ends the drag, so later moves are ignored until the next press.
    m_drag.setPressed(false);
    setCursor(Qt::ArrowCursor);
    QDial::focusOutEvent(event);
}

void QInfiniteWheel::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_currentColor = m_hoverColor;
        update();
    }
    QDial::enterEvent(event);
}

void QInfiniteWheel::leaveEvent(QEvent *event)
{
    if (isEnabled()) {
        m_currentColor = m_normalColor;
        update();
    }
    QDial::leaveEvent(event);
}

void QInfiniteWheel::resizeEvent(QResizeEvent *event)
{
    QDial::resizeEvent(event);
    rebuildSymbol();
    m_currentColor = m_normalColor;
}

void QInfiniteWheel::paintEvent(QPaintEvent *)
{
    const double u = m_unit;
    QPainter painter(this);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::center() rounds down for even sides: with 42 it gives 20, and the added 1 makes it
    // the true middle, 21.
    const QPointF c = QPointF(rect().center() + QPoint(1, 1));
    painter.setPen(QPen(m_currentColor, 7 * u));
    painter.setBrush(m_discColor);
    // The pen straddles the outline, so an inset of half its width keeps the ring inside the
    // widget.
    painter.drawEllipse(QRectF(rect()).adjusted(3.5 * u, 3.5 * u, -3.5 * u, -3.5 * u));
    QPen dot(m_currentColor, 6 * u);
    dot.setCapStyle(Qt::RoundCap);
    painter.setPen(dot);
    painter.drawPoint(c);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_currentColor);
    painter.translate(c);
    painter.rotate(value());
    painter.drawPath(m_symbol);
}
