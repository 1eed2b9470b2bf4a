/*
 * Draws and drives a slider whose integer position can stand for an integer or for a step of a
 * float range. The handle rectangle and the value are kept apart: outside a press onValueChanged
 * places the handle from the value, while during a press the mouse code places the handle and
 * derives the value from it. positionFromValue and valueFromPosition are the two directions of
 * that mapping and must stay inverse to each other. Setters store colours and sizes, a resize
 * recomputes the rectangles, and paintEvent only reads them. valueHasChanged marks a settled
 * change and is held back during a drag until the release.
 */
#include "QKvlSlider.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "QKvlDragPointer.h"
#include "QTooltipLabel.h"
#include "QTouchToMouseEventFilter.h"
#include "WidgetKit.h"

namespace {
QPen kvlSliderPen(const QColor &color, double width)
{
    return QPen(QBrush(color), width);
}
} // namespace

QKvlSlider::QKvlSlider(QWidget *parent)
    : QKvlSlider(Qt::Vertical, parent)
{
}

QKvlSlider::QKvlSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Move events are needed without a button held, since hovering over the handle shows the value
    // tooltip.
    setMouseTracking(true);
    connect(this, QOverload<int>::of(&QAbstractSlider::valueChanged), this, &QKvlSlider::onValueChanged);
    QAbstractSlider::setValue(0);
    setAttribute(Qt::WA_AcceptTouchEvents);
    installEventFilter(QTouchToMouseEventFilter::instance());
}

// ---- value ----

void QKvlSlider::setFloatRange(float minimum, float maximum, int steps)
{
    m_range.setFloatRange(this, minimum, maximum, steps);
}

void QKvlSlider::setIntegerRange(int minimum, int maximum)
{
    QAbstractSlider::setRange(minimum, maximum);
    m_range.floatMode = false;
    // Zero steps make floatValue return 0 in integer mode.
    m_range.steps = 0;
    setSingleStep(1);
    // A page is a hundredth of the range but at least 1: a range of 0 to 1000 gives 10, and 0 to
    // 50 gives 1 instead of 0.
    setPageStep(qMax(1, (maximum - minimum) / 100));
}

void QKvlSlider::setValue(int value)
{
    if (value == this->value())
        return;
    QAbstractSlider::setValue(value);
    // With signals blocked onValueChanged does not run, so the handle is moved here. During a
    // press its position belongs to the mouse code.
    if (signalsBlocked() && !m_pressed) {
        moveHandle(positionFromValue());
        update();
    }
}

void QKvlSlider::setFloatValue(float x)
{
    if (m_range.floatMode) {
        setValue(m_range.stepOf(x));
    } else {
        // In integer mode x is a fraction of the range, not a value: 0.25 in a range of 0 to 200
        // selects 50.
        setValue(qRound(float(minimum()) + float(maximum() - minimum()) * x));
    }
}

float QKvlSlider::floatValue() const
{
    if (m_range.steps == 0)
        return 0.0f;
    return m_range.valueOf(value());
}

void QKvlSlider::onValueChanged(int)
{
    if (m_range.floatMode)
        emit valueChanged(floatValue());
    // While the mouse is down only the float signal is passed on. Moving the handle here would
    // pull it from under the pointer to the nearest step.
    if (!m_pressed) {
        moveHandle(positionFromValue());
        update();
        emit valueHasChanged();
    }
}

void QKvlSlider::setResetValue(float x)
{
    // Converted once, with the range held at the time of the call, so the range has to be set
    // first. The value -1 means that a double-click resets nothing.
    m_resetValue = m_range.stepOf(x);
}

// ---- appearance ----

void QKvlSlider::setBaseColors(const QColor &fill, const QColor &grip)
{
    // An invalid colour leaves the one in use unchanged.
    if (fill.isValid())
        m_fillNormal = fill;
    if (grip.isValid())
        m_gripNormal = grip;
    m_fillCurrent = m_fillNormal;
    m_gripCurrent = m_gripNormal;
}

void QKvlSlider::setFillColors(const QColor &normal, const QColor &hover, const QColor &disabled)
{
    m_fillNormal = normal;
    m_fillHover = hover;
    // Without a hover colour the normal one is used at 75 percent opacity, and a missing disabled
    // colour falls back to the normal one.
    if (!m_fillHover.isValid()) {
        m_fillHover = normal;
        m_fillHover.setAlphaF(0.75);
    }
    m_fillDisabled = disabled.isValid() ? disabled : normal;
    m_fillCurrent = m_fillNormal;
}

void QKvlSlider::setFillGeometry(double thickness, double radius)
{
    m_fillThickness = thickness;
    m_fillRadius = radius;
}

void QKvlSlider::setGrooveColors(const QColor &fill, const QColor &border)
{
    m_grooveFill = fill;
    m_grooveBorder = border;
}

void QKvlSlider::setGrooveGeometry(double thickness, double radius, double borderWidth)
{
    m_grooveThickness = thickness;
    m_grooveRadius = radius;
    m_grooveBorderWidth = borderWidth;
    updateGrooveGeometry();
}

void QKvlSlider::setGroove(double thickness, const QColor &fill, double radius)
{
    m_grooveThickness = thickness;
    m_grooveFill = fill;
    m_grooveRadius = radius;
    // The border is dropped before the geometry is computed, because updateGrooveGeometry insets
    // the groove by the border width.
    m_grooveBorderWidth = 0.0;
    m_grooveBorder = QColor();
    updateGrooveGeometry();
}

void QKvlSlider::setGrooveGradient(const QLinearGradient &gradient)
{
    m_gradient = gradient;
    updateGradientStop();
}

void QKvlSlider::setHandleColors(const QColor &borderNormal, const QColor &borderHover,
                                 const QColor &borderDisabled, const QColor &fillNormal, const QColor &fillHover)
{
    m_handleBorderNormal = borderNormal;
    m_handleBorderHover = borderHover;
    m_handleBorderDisabled = borderDisabled;
    m_handleFillNormal = fillNormal;
    m_handleFillHover = fillHover;
    m_handleBorderCurrent = m_handleBorderNormal;
    m_handleFillCurrent = m_handleFillNormal;
}

void QKvlSlider::setHandleGeometry(double length, double borderWidth, double radius, double endMargin,
                                   double sideMargin, bool insetGroove)
{
    m_handleLength = length;
    m_handleBorderWidth = borderWidth;
    m_handleRadius = radius;
    m_endMargin = endMargin;
    m_sideMargin = sideMargin;
    m_insetGroove = insetGroove;
    // An inset groove takes its length from the handle size, but the groove rectangle is
    // recomputed by the groove setters and on a resize. Set the handle first, then the groove.
    updateHandleGeometry();
}

void QKvlSlider::setGripColors(const QColor &normal, const QColor &hover, const QColor &disabled)
{
    m_gripNormal = normal;
    m_gripHover = hover;
    m_gripDisabled = disabled;
    m_gripCurrent = m_gripNormal;
}

void QKvlSlider::setGripGeometry(double width, double length, double radius)
{
    m_gripWidth = width;
    m_gripLength = length;
    m_gripRadius = radius;
}

void QKvlSlider::setTickCount(int count)
{
    // The count is the number of equal sections, so 4 draws three marks between the ends. Below 2
    // nothing is drawn.
    m_tickCount = count;
    update();
}

void QKvlSlider::setTickStyle(const QColor &grooveTick, double penWidth, const QColor &sideTick, double from,
                              double to)
{
    m_grooveTickColor = grooveTick;
    m_tickPenWidth = penWidth;
    m_sideTickColor = sideTick;
    // The two ends of a side tick are widget coordinates across the slider's axis: x when
    // vertical, y when horizontal.
    m_sideTickFrom = from;
    m_sideTickTo = to;
}

// ---- value and position ----

double QKvlSlider::extent() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

double QKvlSlider::along(const QPointF &p) const
{
    return orientation() == Qt::Vertical ? p.y() : p.x();
}

// Returns the leading edge of the handle, its top or left. Example: a vertical slider 100 high
// with a handle of 10, a border of 2 and no end margin leaves 88 pixels of travel. Value 25 of 0
// to 100 gives r = 0.75 and so position 88 * 0.75 + 1 = 67. An empty range puts the handle at the
// start.
double QKvlSlider::positionFromValue() const
{
    double r = 0.0;
    const double span = double(maximum()) - double(minimum());
    if (maximum() != minimum()) {
        // True when the maximum lies at the top or left end: a vertical slider as it is, or a
        // horizontal one with inverted appearance.
        const bool fromTop = (orientation() == Qt::Vertical) != invertedAppearance();
        r = fromTop ? (maximum() - value()) / span : (value() - minimum()) / span;
    }
    const double bw = m_handleBorderWidth;
    return (extent() - (bw + m_handleLength + 2 * m_endMargin)) * r + bw / 2 + m_endMargin;
}

// Inverse of positionFromValue: in its example, position 67 gives t = 66 / 88 = 0.75 and value 100
// - 75 = 25. The result is not bounded here, so callers pass a position that went through
// clampHandlePosition. Without any travel t is 0, which avoids a division by zero.
int QKvlSlider::valueFromPosition(double p) const
{
    const double bw = m_handleBorderWidth;
    const double room = extent() - (2 * m_endMargin + m_handleLength + bw);
    const double t = room != 0.0 ? (p - bw / 2 - m_endMargin) / room : 0.0;
    const double lo = minimum();
    const double hi = maximum();
    const bool fromTop = (orientation() == Qt::Vertical) != invertedAppearance();
    return qRound(fromTop ? hi + (lo - hi) * t : lo + (hi - lo) * t);
}

double QKvlSlider::clampHandlePosition(double p) const
{
    const double bw = m_handleBorderWidth;
    // The limits match r = 0 and r = 1 in positionFromValue, 1 and 89 in the example there. The
    // lower limit is applied last, so it wins when the widget is too short for both.
    p = qMin(p, extent() - m_handleLength - bw / 2 - m_endMargin);
    return qMax(p, m_endMargin + bw / 2);
}

// Changes only the rectangle; callers ask for the repaint.
void QKvlSlider::moveHandle(double p)
{
    if (orientation() == Qt::Vertical) {
        if (m_handleRect.top() != p)
            m_handleRect.moveTop(p);
    } else if (m_handleRect.left() != p) {
        m_handleRect.moveLeft(p);
    }
}

double QKvlSlider::roundValue(double x, bool fine)
{
    // Keeps three decimals, or four when fine: 0.12345 becomes 0.123 or 0.1235.
    const double k = fine ? 10000.0 : 1000.0;
    return qRound(x * k) / k;
}

// ---- geometry ----

void QKvlSlider::updateHandleGeometry()
{
    const double bw = m_handleBorderWidth;
    const double m = m_sideMargin;
    // The border pen is centred on the outline, so half its width is left free on each side to
    // keep the stroke inside the widget.
    if (orientation() == Qt::Vertical)
        m_handleRect = QRectF(bw / 2 + m, 0, width() - bw - 2 * m, m_handleLength);
    else
        m_handleRect = QRectF(0, bw / 2 + m, m_handleLength, height() - bw - 2 * m);
    moveHandle(positionFromValue());
    update();
}

void QKvlSlider::updateGrooveGeometry()
{
    const double g = m_grooveThickness;
    const double hh = m_handleRect.height();
    const double hw = m_handleRect.width();
    if (orientation() == Qt::Vertical) {
        const double x = (width() - g) / 2;
        // An inset groove begins and ends half a handle from the edges: height 100 and handle 10
        // give a groove from 5 to 95.
        m_grooveRect = m_insetGroove ? QRectF(x, hh / 2, g, height() - hh) : QRectF(x, 0, g, height());
    } else {
        const double y = (height() - g) / 2;
        m_grooveRect = m_insetGroove ? QRectF(hw / 2, y, width() - hw, g) : QRectF(0, y, width(), g);
    }
    const double b = m_grooveBorderWidth;
    m_grooveRect.adjust(b, b, -b, -b);
}

void QKvlSlider::updateGradientStop()
{
    // A default-constructed gradient stands for none. Otherwise its end follows the widget size,
    // while the start stays as the caller set it.
    if (m_gradient == QLinearGradient())
        return;
    if (orientation() == Qt::Vertical)
        m_gradient.setFinalStop(0, height());
    else
        m_gradient.setFinalStop(width(), 0);
}

void QKvlSlider::resizeEvent(QResizeEvent *event)
{
    QSlider::resizeEvent(event);
    // The handle comes first, because an inset groove is measured from the handle rectangle.
    updateHandleGeometry();
    updateGrooveGeometry();
    updateGradientStop();
}

// ---- painting ----

void QKvlSlider::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool vertical = orientation() == Qt::Vertical;
    const double W = width();
    const double H = height();
    const double g = m_grooveThickness;

    // Groove.
    if (m_grooveBorderWidth != 0.0)
        painter.setPen(kvlSliderPen(m_grooveBorder, m_grooveBorderWidth));
    else
        painter.setPen(Qt::NoPen);
    if (m_gradient != QLinearGradient())
        painter.setBrush(m_gradient);
    else
        painter.setBrush(m_grooveFill);
    if (m_grooveRadius != 0.0)
        painter.drawRoundedRect(m_grooveRect, m_grooveRadius, m_grooveRadius, Qt::AbsoluteSize);
    else
        painter.drawRect(m_grooveRect);

    // Value fill, between the handle and the end the value grows from.
    const double ft = m_fillThickness;
    if (ft > 0) {
        painter.setBrush(isEnabled() ? m_fillCurrent : m_fillDisabled);
        // Gap between the edge of the groove and the thinner fill. It is also kept at the far end,
        // so with height 100, handle 10, groove 6 and fill 4 the track runs from 6 to 94.
        const double d = (g - ft) / 2;
        const double fr = m_fillRadius;
        const double hh = m_handleRect.height();
        const double hw = m_handleRect.width();
        const QPointF c = m_handleRect.center();
        const bool inverted = invertedAppearance();
        QRectF plain;
        QRectF track;
        QRectF part;
        if (vertical) {
            const double x = (W - ft) / 2;
            track = QRectF(x, (hh + g - ft) / 2, ft, H - (hh + g - ft));
            if (!inverted) {
                // The fill starts at the handle's centre, where the handle painted later hides the
                // seam, and grows from the minimum's end: bottom or left, or the opposite end when
                // inverted.
                plain = QRectF(x, c.y(), ft, H - m_handleRect.bottom() - d);
                part = QRectF(x, c.y(), ft, H - c.y());
            } else {
                plain = QRectF(x, (hh + g - ft) / 2, ft, m_handleRect.top());
                part = QRectF(x, 0, ft, c.y());
            }
        } else {
            const double y = (H - ft) / 2;
            track = QRectF((hw + g - ft) / 2, y, W - (hw + g - ft), ft);
            if (!inverted) {
                plain = QRectF((hw + g - ft) / 2, y, m_handleRect.left(), ft);
                part = QRectF(0, y, c.x(), ft);
            } else {
                plain = QRectF(c.x(), y, W - m_handleRect.right() - d, ft);
                part = QRectF(c.x(), y, W - c.x(), ft);
            }
        }
        if (fr == 0.0) {
            painter.drawRect(plain);
        } else {
            // The whole track is rounded and then cut at the handle's centre. Rounding the visible
            // part itself would also round the end under the handle and distort short fills.
            QPainterPath rounded;
            rounded.addRoundedRect(track, fr, fr);
            QPainterPath clip;
            clip.addRect(part);
            painter.drawPath(rounded.intersected(clip));
        }
    }

    // Ticks across the groove and in the side band.
    if (m_tickCount >= 2) {
        const double lead = m_handleBorderWidth + m_handleLength;
        const double S = extent();
        const int n = m_tickCount;
        painter.setPen(kvlSliderPen(m_grooveTickColor, m_tickPenWidth));
        for (int i = 1; i < n; ++i) {
            // Ticks sit where the handle's centre stands at each fraction when there is no end
            // margin. With length 100, handle 10, border 2 and 4 sections they fall at 28, 50 and
            // 72.
            const double a = (S - lead) * i / n + lead / 2;
            if (vertical)
                painter.drawLine(QPointF((W - g) / 2, a), QPointF((W + g) / 2, a));
            else
                painter.drawLine(QPointF(a, (H - g) / 2), QPointF(a, (H + g) / 2));
        }
        painter.setPen(kvlSliderPen(m_sideTickColor, m_tickPenWidth));
        for (int i = 1; i < n; ++i) {
            const double a = (S - lead) * i / n + lead / 2;
            if (vertical)
                painter.drawLine(QPointF(m_sideTickFrom, a), QPointF(m_sideTickTo, a));
            else
                painter.drawLine(QPointF(a, m_sideTickFrom), QPointF(a, m_sideTickTo));
        }
    }

    // Handle.
    if (m_handleBorderWidth != 0.0)
        painter.setPen(kvlSliderPen(isEnabled() ? m_handleBorderCurrent : m_handleBorderDisabled,
                                    m_handleBorderWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_handleFillCurrent);
    painter.drawRoundedRect(m_handleRect, m_handleRadius, m_handleRadius);

    // Grip mark in the middle of the handle.
    if (m_gripWidth > 0 && m_gripLength > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? m_gripCurrent : m_gripDisabled);
        const double hh = m_handleRect.height();
        const double hw = m_handleRect.width();
        // The grip length runs along the slider's axis and its width across it, so the two swap
        // places between the orientations.
        const QRectF grip =
            vertical ? QRectF(m_handleRect.x() + (hw - m_gripWidth) / 2, m_handleRect.y() + (hh - m_gripLength) / 2,
                              m_gripWidth, m_gripLength)
                     : QRectF(m_handleRect.x() + (hw - m_gripLength) / 2, m_handleRect.y() + (hh - m_gripWidth) / 2,
                              m_gripLength, m_gripWidth);
        painter.drawRoundedRect(grip, m_gripRadius, m_gripRadius);
    }
}

// ---- input ----

void QKvlSlider::putPointerAtHandle()
{
    const QPoint local = m_handleRect.topLeft().toPoint() + m_pressOffset;
    QKvlDragPointer::warpTo(mapToGlobal(local));
    // The warp target becomes the last position, so the next move is measured from there and the
    // jump itself does not count as dragging.
    m_lastPos = along(QPointF(local));
}

void QKvlSlider::dragHandleTo(double position)
{
    // Centres the handle on the given position, within its travel.
    const double p = clampHandlePosition(position - m_handleLength / 2);
    moveHandle(p);
    update();
    // Without tracking the handle follows the pointer but the value is left alone here.
    if (!hasTracking())
        return;
    if (m_range.floatMode) {
        // The position yields a step, which is scaled into the float range: step 500 of 1000 in a
        // range of 0 to 2 becomes 1.0.
        const double v =
            double(valueFromPosition(p)) / m_range.steps * (m_range.maximum - m_range.minimum) + m_range.minimum;
        setFloatValue(float(roundValue(v, false)));
    } else {
        const int v = valueFromPosition(p);
        if (v != value())
            QAbstractSlider::setValue(v);
    }
}

void QKvlSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->modifiers() == Qt::AltModifier) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Set before dragHandleTo, so that onValueChanged leaves the handle at the pointer and
        // holds back valueHasChanged.
        m_pressed = true;
        m_lastPos = along(event->localPos());
        m_pressGlobal = QCursor::pos();
        if (!m_handleRect.contains(event->localPos())) {
            dragHandleTo(along(event->localPos()));
            m_pressOutside = true;
        } else {
            m_pressOutside = false;
        }
        // Taken after a press on the groove has moved the handle, so the offset is valid for the
        // handle's new place.
        m_pressOffset = (event->localPos() - m_handleRect.topLeft()).toPoint();
        showValueToolTip();
        if ((event->modifiers() & Qt::ShiftModifier) || m_relativeDrag)
            setCursor(Qt::BlankCursor);
        // Running value of the drag in double precision. In float mode it collects fine movements
        // that are smaller than one step of the slider.
        m_dragValue = m_range.floatMode ? double(floatValue()) : double(value());
    }
    emit sliderPressed();
}

void QKvlSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        if (m_handleRect.contains(event->localPos()))
            showValueToolTip();
        return;
    }
    const bool vertical = orientation() == Qt::Vertical;
    const double c = along(event->localPos());
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool relative = fine || m_relativeDrag;
    m_fineMode = fine;
    double delta;
    if (relative) {
        delta = c - m_lastPos;
        // The pointer goes back to the press point after each move, so a relative drag is not
        // stopped by the screen edge. The last position is recomputed from that point to match.
        QKvlDragPointer::warpTo(m_pressGlobal);
        m_lastPos = along(QPointF(mapFromGlobal(m_pressGlobal)));
    } else {
        const double o = along(QPointF(m_pressOffset));
        const double hl = vertical ? m_handleRect.height() : m_handleRect.width();
        // Limits the pointer to where it can still hold the handle at the same spot. With length
        // 100, handle 10 and offset 4 that is 4 to 94; beyond it delta becomes 0 and the value
        // rests.
        const double clamped = qBound(o, c, double(float(extent() - (hl - o))));
        delta = clamped - m_lastPos;
        m_lastPos = clamped;
    }
    if (delta != 0.0) {
        const double handlePos = vertical ? m_handleRect.top() : m_handleRect.left();
        const double o = along(QPointF(m_pressOffset));
        if (m_range.floatMode) {
            double next;
            if (fine) {
                // One pixel changes the value by 0.0001, so 20 pixels give 0.002. On a vertical
                // slider y grows downward, hence the minus for moving up to increase.
                next = vertical ? m_dragValue - delta / 10000 : m_dragValue + delta / 10000;
            } else {
                const double p = clampHandlePosition(relative ? handlePos + delta : c - o);
                moveHandle(p);
                int v = valueFromPosition(p);
                // A normal drag moves in tens of steps: 437 becomes 430, which is 0.43 with 1000
                // steps over 0 to 1. Finer values are reached with Shift.
                v -= v % 10;
                next = roundValue(
                    double(v) / m_range.steps * (m_range.maximum - m_range.minimum) + m_range.minimum, false);
            }
            m_dragValue = qBound(double(m_range.minimum), next, double(m_range.maximum));
            setFloatValue(float(m_dragValue));
        } else {
            double next;
            if (fine) {
                // A pixel is a thousandth of the range: 5 pixels in a range of 0 to 5000 change
                // the value by 25.
                const double step = double(maximum() - minimum()) * delta / 1000;
                next = vertical ? m_dragValue - step : m_dragValue + step;
            } else {
                const double p = clampHandlePosition(relative ? handlePos + delta : c - o);
                moveHandle(p);
                next = valueFromPosition(p);
            }
            m_dragValue = qBound(minimum(), qRound(next), maximum());
            setValue(int(m_dragValue));
        }
        if (fine) {
            // A fine drag computes the value without using the handle position, and onValueChanged
            // does not move the handle during a press, so it is placed here.
            moveHandle(positionFromValue());
            update();
        }
    }
    repaint();
    showValueToolTip();
}

void QKvlSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->modifiers() == Qt::AltModifier) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        // A hidden cursor marks a relative or fine drag, which held the pointer at the press
        // point. It reappears on the handle, at the spot where it was grabbed.
        if (cursor().shape() == Qt::BlankCursor) {
            QKvlDragPointer::warpTo(mapToGlobal(m_handleRect.topLeft().toPoint() + m_pressOffset));
            setCursor(Qt::ArrowCursor);
        }
        // Emitted on each left release, whether or not the value differs from the one at the
        // press.
        emit valueHasChanged();
    }
    emit sliderReleased();
}

void QKvlSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second of two quick clicks arrives as a double-click. If the first one hit the groove it
    // is handled as another press, so rapid clicks there keep moving the handle instead of
    // resetting it.
    if (m_pressOutside) {
        mousePressEvent(event);
        return;
    }
    if (m_resetValue != -1)
        setValue(m_resetValue);
}

void QKvlSlider::wheelEvent(QWheelEvent *event)
{
    // Without the focus the event is passed on, so scrolling a surrounding area does not change
    // values under the pointer.
    if (hasFocus())
        QAbstractSlider::wheelEvent(event);
    else
        event->ignore();
}

void QKvlSlider::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        // Fine mode gives the tooltip its second decimal at once, before the mouse moves.
        m_fineMode = true;
        showValueToolTip();
        if (m_pressed)
            setCursor(Qt::BlankCursor);
    }
    QAbstractSlider::keyPressEvent(event);
}

void QKvlSlider::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        m_fineMode = false;
        showValueToolTip();
        if (m_pressed && !m_relativeDrag) {
            // During the fine drag the pointer was held at the press point. The drag now follows
            // the pointer's position again, so the pointer must be on the handle first or the
            // value would jump.
            putPointerAtHandle();
            setCursor(Qt::ArrowCursor);
        }
    }
    QWidget::keyReleaseEvent(event);
}

void QKvlSlider::focusOutEvent(QFocusEvent *event)
{
    // Losing the focus for a reason other than the mouse, such as Tab or a window switch, ends the
    // drag.
    if (event->reason() != Qt::MouseFocusReason)
        m_pressed = false;
    setCursor(Qt::ArrowCursor);
    QSlider::focusOutEvent(event);
}

void QKvlSlider::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_fillCurrent = m_fillHover;
        m_handleBorderCurrent = m_handleBorderHover;
        m_gripCurrent = m_gripHover;
        m_handleFillCurrent = m_handleFillHover;
        update();
    }
    QSlider::enterEvent(event);
}

void QKvlSlider::leaveEvent(QEvent *event)
{
    QTooltipLabel::scheduleHide();
    // Restored even when disabled, so hover colours do not remain if the slider was disabled under
    // the pointer.
    m_fillCurrent = m_fillNormal;
    m_handleBorderCurrent = m_handleBorderNormal;
    m_gripCurrent = m_gripNormal;
    m_handleFillCurrent = m_handleFillNormal;
    update();
    QSlider::leaveEvent(event);
}

QString QKvlSlider::valueToolTipText() const
{
    if (!m_range.floatMode)
        return QString::number(value(), 10);
    const float f = floatValue();
    // The second decimal appears in fine mode or when it is not zero: 0.1234 gives 1234, ending in
    // 4, and shows 12.34%, while 0.125 gives 1250 and shows 12.5%.
    const int decimals = (m_fineMode || qRound(f * 10000) % 10 != 0) ? 2 : 1;
    return QStringLiteral("%1%").arg(QString::number(double(f) * 100, 'f', decimals));
}

void QKvlSlider::showValueToolTip()
{
    if (!m_valueToolTipVisible)
        return;
    QTooltipLabel::showText(valueToolTipText(), mapToGlobal(m_handleRect.center().toPoint()), true);
}
