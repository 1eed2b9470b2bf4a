/*
 * Turns relative pointer movement into a colour. resizeEvent() lays out the body and the strip,
 * whose sizes dragBy() uses as its scale, so the widget must have been laid out before the first
 * drag. dragBy() updates m_color, moves the pointer back to m_anchorPos and repaints; a release
 * reports the final colour and closes the pop-up. m_storedHue, m_tintShade and m_storedValue keep
 * the unrounded position that Ctrl snapping needs between steps.
 */
#include "QColorPicker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "QKvlStyle.h"

namespace {
double colorPickerClamp(double v, double lo, double hi)
{
    return qBound(lo, v, hi);
}

float colorPickerScaled(float v)
{
    return QKvlStyle::scaledValue(v, true);
}
} // namespace

QColorPicker::QColorPicker(int id, const QColor &color, bool greyOnly, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_greyOnly(greyOnly)
    , m_pickerId(id)
    , m_color(color)
    , m_anchorPos(QCursor::pos())
{
    setObjectName(QStringLiteral("ColorPickerPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::BlankCursor);
    m_storedHue = color.hueF();
    // Saturation and value share one axis: -1 is white, 0 the pure hue and 1 black. Saturation 0.4
    // gives -0.6; full saturation with value 0.7 gives 0.3.
    m_tintShade = color.saturationF() != 1.0 ? color.saturationF() - 1.0 : 1.0 - color.valueF();
    m_storedValue = color.valueF();
}

void QColorPicker::setFrameColors(const QColor &background, const QColor &border)
{
    m_backgroundColor = background;
    m_borderColor = border;
}

void QColorPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect r(QPoint(0, 0), event->size());
    // The side margins leave room for the handle, which is wider than the body and slides. At
    // scale 1 and 170 by 290 the body is 48 wide, while the handle can reach 80 to either side of
    // the centre.
    const int m = int(colorPickerScaled(61));
    if (m_arrowSide == 1)
        m_bodyRect = QRect(r.left() + m, r.top(), r.width() - 2 * m, r.height() - 12);
    else if (m_arrowSide == 0)
        m_bodyRect = QRect(r.left() + m, r.top() + 12, r.width() - 2 * m, r.height() - 12);
    // Leaves about 20 scaled pixels above and below the strip, so the colour marker stays inside
    // the body at both ends. A body 278 high gets a strip of 238.
    const int hs = int(m_bodyRect.height() - colorPickerScaled(40));
    const QRect strip(m_bodyRect.center().x() - 4, m_bodyRect.center().y() - hs / 2, 8, hs);
    if (!m_greyOnly) {
        m_hueStripRect = strip;
        m_handleRect = QRect(0, 0, int(colorPickerScaled(80)), int(colorPickerScaled(8)));
        m_hueStripGradient = QLinearGradient(strip.topLeft(), strip.bottomLeft());
        // The stops are the six main hues at equal distances, so a position on the strip equals
        // the hue value; red stands at both ends because hue is a circle.
        m_hueStripGradient.setColorAt(0.0, Qt::red);
        m_hueStripGradient.setColorAt(1.0 / 6, Qt::yellow);
        m_hueStripGradient.setColorAt(1.0 / 3, Qt::green);
        m_hueStripGradient.setColorAt(0.5, Qt::cyan);
        m_hueStripGradient.setColorAt(2.0 / 3, Qt::blue);
        m_hueStripGradient.setColorAt(5.0 / 6, Qt::magenta);
        m_hueStripGradient.setColorAt(1.0, Qt::red);
    } else {
        m_valueStripRect = strip;
        m_valueStripGradient = QLinearGradient(strip.topLeft(), strip.bottomLeft());
        m_valueStripGradient.setColorAt(0.0, Qt::white);
        m_valueStripGradient.setColorAt(1.0, Qt::black);
    }
    // The anchor is a global position, so this mapping is right only if the pop-up has already
    // been moved to its place when the event arrives.
    m_lastPos = mapFromGlobal(m_anchorPos);
}

void QColorPicker::dragBy(const QPoint &d, Qt::KeyboardModifiers modifiers)
{
    // Putting the pointer back causes a move event of its own with no distance; it must not count
    // as a step.
    if (d.x() == 0 && d.y() == 0)
        return;
    const bool fine = modifiers & Qt::ShiftModifier;
    const bool stepped = modifiers & Qt::ControlModifier;
    if (!m_greyOnly) {
        // The full strip height covers the whole hue range. Horizontally one handle width covers
        // half the axis: with 80 pixels, a move of 8 changes saturation or value by 0.1.
        double e = double(d.y()) / m_hueStripRect.height();
        double f = double(d.x()) / m_handleRect.width();
        if (fine) {
            e *= 0.1;
            f *= 0.1;
        }
        double h, saturation, value;
        if (stepped) {
            // The unrounded position is accumulated and only the result is snapped; otherwise
            // moves shorter than half a step would be lost each time. A stored hue of 0.4 gives
            // qRound(2.4) / 6 = 1/3, which is green.
            m_storedHue = colorPickerClamp(m_storedHue + e, 0, 1);
            h = qRound(m_storedHue * 6) / 6.0;
            m_tintShade = colorPickerClamp(m_tintShade + f, -1, 1);
            // Snaps to quarters of the axis: -0.3 becomes -0.25, which means saturation 0.75 at
            // full value.
            const double q = qRound(m_tintShade * 4) * 0.25;
            if (q >= 0) {
                value = 1 - q;
                saturation = 1;
            } else {
                saturation = 1 + q;
                value = 1;
            }
        } else {
            // Continues from the visible colour, so a drag goes on from the snapped hue after Ctrl
            // is released. A grey has hue -1, which the clamp turns into 0.
            h = colorPickerClamp(m_color.hueF() + e, 0, 1);
            m_storedHue = h;
            const double s = m_color.saturationF();
            const double v = m_color.valueF();
            // Moving right first raises saturation to 1 and then lowers value; moving left does
            // the reverse. A step stops at the pure hue: saturation 0.95 plus 0.1 ends at 1 and
            // only the next step darkens. Each branch sets one component to 1, so a colour with
            // both below 1 lands on the axis at its first step.
            if ((f >= 0 && s == 1) || (f < 0 && v != 1)) {
                value = colorPickerClamp(v - f, 0, 1);
                saturation = 1;
                m_tintShade = 1 - value;
            } else {
                saturation = colorPickerClamp(s + f, 0, 1);
                value = 1;
                m_tintShade = saturation - 1;
            }
        }
        // Alpha is fixed at 1, whatever the start colour had.
        m_color = QColor::fromHsvF(h, saturation, value, 1.0);
    } else {
        double e = double(d.y()) / m_valueStripRect.height();
        if (fine)
            e *= 0.1;
        double value;
        if (stepped) {
            m_storedValue = colorPickerClamp(m_storedValue - e, 0, 1);
            // Snaps to five greys: a stored value of 0.6 gives qRound(2.4) * 0.25 = 0.5.
            value = qRound(m_storedValue * 4) * 0.25;
        } else {
            m_storedValue = colorPickerClamp(m_color.valueF() - e, 0, 1);
            value = m_storedValue;
        }
        m_color = QColor::fromHsvF(0, 0, value, 1.0);
    }
    // Returning the pointer to the anchor keeps the screen edge from ending a drag, and m_lastPos
    // then matches it for the next distance.
    if (QScreen *screen = QGuiApplication::screenAt(m_anchorPos))
        QCursor::setPos(screen, m_anchorPos);
    m_lastPos = mapFromGlobal(m_anchorPos);
    emit colorChanging(m_pickerId, m_color);
    repaint();
}

void QColorPicker::mouseMoveEvent(QMouseEvent *event)
{
    dragBy(event->pos() - m_lastPos, event->modifiers());
}

void QColorPicker::mouseReleaseEvent(QMouseEvent *)
{
    emit colorChanged(m_pickerId, m_color);
    // Deletion on close is deferred to the event loop, so the members may still be used below.
    close();
    if (QScreen *screen = QGuiApplication::screenAt(m_anchorPos))
        QCursor::setPos(screen, m_anchorPos);
    setCursor(Qt::ArrowCursor);
}

void QColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int lw = int(colorPickerScaled(1));
    painter.setBrush(m_backgroundColor);
    painter.setPen(QPen(m_borderColor, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(m_bodyRect.adjusted(lw, lw, -lw, -lw));

    const int a = int(colorPickerScaled(12));
    const int mx = rect().width() / 2;
    const int H = rect().height();
    QPoint arrow[3];
    if (m_arrowSide == 1) {
        arrow[0] = QPoint(mx - a, H - a);
        arrow[1] = QPoint(mx, H);
        arrow[2] = QPoint(mx + a, H - a);
    } else {
        arrow[0] = QPoint(mx - a, a);
        arrow[1] = QPoint(mx, 0);
        arrow[2] = QPoint(mx + a, a);
    }
    QPainterPath arrowPath;
    arrowPath.moveTo(arrow[0]);
    arrowPath.lineTo(arrow[1]);
    arrowPath.lineTo(arrow[2]);
    arrowPath.closeSubpath();
    painter.fillPath(arrowPath, m_backgroundColor);

    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(m_backgroundColor);
    QPolygon outline;
    const QRect &b = m_bodyRect;
    if (m_arrowSide == 1) {
        // The arrow is inserted into the bottom edge of the outline. Its tip lies at y = H, one
        // row below the widget's last, so it is raised by one to stay visible.
        outline << b.topLeft() << b.bottomLeft() << arrow[0] + QPoint(1, 0) << arrow[1] + QPoint(0, -1)
                << arrow[2] + QPoint(-1, 0) << b.bottomRight() << b.topRight() << b.topLeft();
    } else {
        outline << b.topLeft() << b.bottomLeft() << b.bottomRight() << b.topRight() << arrow[2] + QPoint(-1, 0)
                << arrow[1] + QPoint(0, 1) << arrow[0] + QPoint(1, 0) << b.topLeft();
    }
    painter.drawPolygon(outline);

    const QPen blackPen(Qt::black, colorPickerScaled(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(blackPen);
    const int s = int(colorPickerScaled(20));
    const qreal radius = colorPickerScaled(3);
    if (!m_greyOnly) {
        painter.setBrush(m_hueStripGradient);
        painter.drawRect(m_hueStripRect);
        int y = m_hueStripRect.y();
        const double hue = m_color.hueF();
        // A colour without a hue reports -1 and is marked at the top of the strip.
        if (hue >= 0)
            y += int(hue * m_hueStripRect.height());
        // The handle slides while the marker stays on the strip, so the bar's colour under the
        // marker is the current one. With a width of 80, saturation 0.5 shifts it left by 20,
        // which puts the marker halfway between the pure hue and white; value 0.25 shifts it right
        // by 30, three quarters of the way to black.
        double x = m_hueStripRect.center().x() - m_handleRect.width() / 2;
        if (m_color.saturationF() != 1.0)
            x -= m_handleRect.width() * (1 - m_color.saturationF()) / 2;
        else
            x += m_handleRect.width() * (1 - m_color.valueF()) / 2;
        // The handle gets its position here, so handleRect() is up to date only after a paint.
        m_handleRect.moveTo(int(x), y - m_handleRect.height() / 2);
        const QColor pure = QColor::fromHsvF(qMax(0.0, hue), 1, 1);
        const QPointF centre(m_handleRect.center().x(), m_handleRect.center().y());
        QLinearGradient rightHalf(centre, QPointF(m_handleRect.right(), centre.y()));
        rightHalf.setColorAt(0, pure);
        rightHalf.setColorAt(1, Qt::white);
        QLinearGradient leftHalf(QPointF(m_handleRect.left(), centre.y()), centre);
        leftHalf.setColorAt(0, Qt::black);
        leftHalf.setColorAt(1, pure);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(centre.x(), m_handleRect.top(), m_handleRect.right() - centre.x(),
                                m_handleRect.height()),
                         rightHalf);
        painter.fillRect(QRectF(m_handleRect.left(), m_handleRect.top(), centre.x() - m_handleRect.left(),
                                m_handleRect.height()),
                         leftHalf);
        painter.setPen(blackPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_handleRect);
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(m_hueStripRect.center().x() - s / 2.0, y - s / 2.0, s, s), radius, radius,
                                Qt::AbsoluteSize);
    } else {
        painter.setBrush(m_valueStripGradient);
        painter.drawRect(m_valueStripRect);
        // White is at the top, so the value is inverted: 0.75 is marked a quarter of the way down.
        const int y = int(m_valueStripRect.y() + m_valueStripRect.height() * (1 - m_color.valueF()));
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(m_valueStripRect.center().x() - s / 2.0, y - s / 2.0, s, s), radius, radius,
                                Qt::AbsoluteSize);
    }
}
