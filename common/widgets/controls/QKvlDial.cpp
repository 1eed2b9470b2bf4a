/*
 * Turns drags, wheel steps and double clicks into an integer slider value and paints it as a
 * pointer line and an arc. The base slider holds the value; its int signal reaches onValueChanged,
 * which passes it on as a float and leaves valueHasChanged to the release while a drag is on.
 * applyLengths has to run before updateGeometryRects, since the rectangles and the cached pointer
 * line come from the lengths and the widget's size. Hover and enabling move m_group, the index of
 * the colours to paint with.
 */
#include "QKvlDial.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

#include "QKvlStyle.h"
#include "QTooltipLabel.h"
#include "QTouchToMouseEventFilter.h"

namespace {
// Design lengths of the knob, before the display scale factor.
constexpr double kvlDialSide = 42.0;
constexpr double kvlDialKnob = 25.0;
constexpr double kvlDialArc = 38.0;
constexpr double kvlDialArcPen = 1.5;
constexpr double kvlDialOutlinePen = 2.5;
constexpr double kvlDialPointerStart = 6.5;
constexpr double kvlDialPointerLength = 7.5;
constexpr double kvlDialPointerPen = 3.5;
constexpr double kvlDialPointerHalo = 1.0;
} // namespace

QKvlDial::QKvlDial(QWidget *parent)
    : QDial(parent)
{
    QAbstractSlider::setRange(0, m_range.steps);
    setSingleStep(m_range.steps / 100);
    setPageStep(m_range.steps / 100);
    setMouseTracking(true);
    setWrapping(false);
    resetColors();
    applyLengths(1.0);
    const int side = int(QKvlStyle::scaledValue(float(kvlDialSide)));
    setFixedSize(side, side);
    connect(this, QOverload<int>::of(&QAbstractSlider::valueChanged), this, &QKvlDial::onValueChanged);
    setAttribute(Qt::WA_AcceptTouchEvents);
    installEventFilter(QTouchToMouseEventFilter::instance());
    updateGeometryRects();
}

// Works from the design lengths each time, so repeated calls do not build up. Where scaledValue
// leaves a length unchanged, f = 2 makes the knob 50 and the arc 76 across.
void QKvlDial::applyLengths(double f)
{
    m_knobDiameter = QKvlStyle::scaledValue(float(kvlDialKnob)) * f;
    m_arcDiameter = QKvlStyle::scaledValue(float(kvlDialArc), false) * f;
    m_arcPenWidth = QKvlStyle::scaledValue(float(kvlDialArcPen), false) * f;
    m_outlinePenWidth = QKvlStyle::scaledValue(float(kvlDialOutlinePen), false) * f;
    m_pointerStart = QKvlStyle::scaledValue(float(kvlDialPointerStart), false) * f;
    m_pointerLength = QKvlStyle::scaledValue(float(kvlDialPointerLength), false) * f;
    m_pointerPenWidth = QKvlStyle::scaledValue(float(kvlDialPointerPen), false) * f;
    m_pointerHalo = QKvlStyle::scaledValue(float(kvlDialPointerHalo), false) * f;
}

void QKvlDial::setFloatRange(float minimum, float maximum, int steps)
{
    m_range.setFloatRange(this, minimum, maximum, steps);
}

// With float mode off the value is its own number: no double signal is sent, a dragged pixel is
// one unit and the tip has no percent sign.
void QKvlDial::setIntegerRange(int minimum, int maximum)
{
    QAbstractSlider::setRange(minimum, maximum);
    m_range.floatMode = false;
}

float QKvlDial::floatValue() const
{
    return m_range.valueOf(value());
}

void QKvlDial::setFloatValue(float x)
{
    if (floatValue() == x)
        return;
    setValue(m_range.stepOf(x));
}

void QKvlDial::onValueChanged(int)
{
    if (m_range.floatMode)
        emit valueChanged(double(floatValue()));
    if (!m_drag.isPressed())
        emit valueHasChanged();
}

void QKvlDial::setResetValue(float x)
{
    m_resetValue = m_range.stepOf(x);
}

void QKvlDial::applyResetValue()
{
    setValue(m_resetValue);
}

// Drops the remainder toward zero: 1234 gives 1200 and -150 gives -100, while fine leaves v as it
// is, since v % 1 is 0.
int QKvlDial::snapValue(int v, bool fine)
{
    return v - v % (fine ? 1 : 100);
}

void QKvlDial::setAccentColor(const QColor &color)
{
    m_groups[0].pointer = color;
    m_groups[0].arc = color;
    update();
}

void QKvlDial::setNormalColors(const QColor &knob, const QColor &pointer, const QColor &outline, const QColor &arc)
{
    m_groups[0] = {knob, pointer, outline, arc};
}

void QKvlDial::setNormalColors(const QColor colors[4])
{
    setNormalColors(colors[0], colors[1], colors[2], colors[3]);
}

void QKvlDial::setHoverColors(const QColor &knob, const QColor &pointer, const QColor &outline, const QColor &arc)
{
    m_groups[1] = {knob, pointer, outline, arc};
}

void QKvlDial::setHoverColors(const QColor colors[4])
{
    setHoverColors(colors[0], colors[1], colors[2], colors[3]);
}

void QKvlDial::setDisabledColors(const QColor &knob, const QColor &pointer, const QColor &outline,
                                 const QColor &arc)
{
    m_groups[2] = {knob, pointer, outline, arc};
}

void QKvlDial::setDisabledColors(const QColor colors[4])
{
    setDisabledColors(colors[0], colors[1], colors[2], colors[3]);
}

void QKvlDial::resetColors()
{
    const QPalette p = QApplication::palette();
    m_groups[0] = {p.color(QPalette::Base), p.color(QPalette::Button), p.color(QPalette::AlternateBase),
                   p.color(QPalette::HighlightedText)};
    m_groups[1] = {p.color(QPalette::Base), p.color(QPalette::HighlightedText), p.color(QPalette::HighlightedText),
                   p.color(QPalette::HighlightedText)};
    m_groups[2] = {p.color(QPalette::Base), p.color(QPalette::Disabled, QPalette::Button),
                   p.color(QPalette::Disabled, QPalette::AlternateBase),
                   p.color(QPalette::Disabled, QPalette::Button)};
}

void QKvlDial::setColorGroup(int group)
{
    // Other numbers are ignored, as m_group indexes the three entries of m_groups unchecked.
    if (group >= 0 && group <= 2)
        m_group = group;
}

// Hides the non-virtual QWidget::setEnabled. Calls that reach the base directly, or a parent being
// disabled, get their colours through changeEvent instead.
void QKvlDial::setEnabled(bool enabled)
{
    m_group = enabled ? 0 : 2;
    QWidget::setEnabled(enabled);
}

void QKvlDial::setSize(int side)
{
    const double base = QKvlStyle::scaledValue(float(kvlDialSide));
    applyLengths(side / base);
    setFixedSize(side, side);
    // Qt holds back the resize event of a hidden widget and sends none for an unchanged size, so
    // the rectangles are renewed here as well.
    updateGeometryRects();
}

void QKvlDial::setArc(int span, int start)
{
    m_arcSpan = span;
    m_arcStart = start;
    setWrapping(span == 360);
    updatePointerLine(pointerAngle());
}

void QKvlDial::setArcGradient(const QConicalGradient &gradient)
{
    m_gradient = gradient;
    // The gradient is painted in widget coordinates, so its centre has to be the knob's;
    // updateGeometryRects moves it again after a resize.
    m_gradient.setCenter(width() / 2, height() / 2);
    m_gradientInUse = true;
}

// Degrees grow clockwise here because the widget's y axis points down. With span 300 and start 240
// the minimum gives -240 (lower left), the middle -90 (straight up) and the maximum 60 (lower
// right).
int QKvlDial::pointerAngle() const
{
    if (maximum() == minimum())
        return int(-m_arcStart);
    const double r = double(value() - minimum()) / double(maximum() - minimum());
    return int(m_arcSpan * r - m_arcStart);
}

void QKvlDial::updatePointerLine(int angle)
{
    const double a = angle * M_PI / 180.0;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QPointF dir(qCos(a), qSin(a));
    m_pointerLine = QLineF(c + m_pointerStart * dir, c + (m_pointerStart + m_pointerLength) * dir);
    m_cachedAngle = angle;
}

QLineF QKvlDial::pointerLine() const
{
    const int angle = pointerAngle();
    if (angle == m_cachedAngle)
        return m_pointerLine;
    const double a = angle * M_PI / 180.0;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QPointF dir(qCos(a), qSin(a));
    return QLineF(c + m_pointerStart * dir, c + (m_pointerStart + m_pointerLength) * dir);
}

void QKvlDial::updateGeometryRects()
{
    const double w = width();
    const double h = height();
    m_knobRect = QRectF((w - m_knobDiameter) / 2, (h - m_knobDiameter) / 2, m_knobDiameter, m_knobDiameter);
    m_arcRect = QRectF((w - m_arcDiameter) / 2, (h - m_arcDiameter) / 2, m_arcDiameter, m_arcDiameter);
    if (m_gradientInUse)
        m_gradient.setCenter(width() / 2, height() / 2);
    updatePointerLine(pointerAngle());
}

void QKvlDial::resizeEvent(QResizeEvent *event)
{
    QDial::resizeEvent(event);
    updateGeometryRects();
}

// Angles follow drawArc, counter-clockwise from three o'clock, so a negative sweep runs clockwise.
// At three quarters of a 300-degree scale starting at 240, mode 0 gives 240 and -300, mode 1 gives
// 240 and -225, and mode 2 starts at the top with 90 and -75.
bool QKvlDial::arcAngles(int *start, int *sweep) const
{
    const double r = maximum() == minimum() ? 0.0 : double(value() - minimum()) / double(maximum() - minimum());
    switch (m_arcMode) {
    case 0:
        *start = m_arcStart;
        *sweep = -m_arcSpan;
        return true;
    case 1:
        *start = m_arcStart;
        *sweep = -qRound(m_arcSpan * r);
        return true;
    case 2:
        *start = m_arcStart - m_arcSpan / 2;
        *sweep = -qRound((r - 0.5) * m_arcSpan);
        return true;
    default:
        return false;
    }
}

void QKvlDial::paintEvent(QPaintEvent *)
{
    const ColorGroup &colors = m_groups[m_group];
    QPainter painter(this);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.knob);
    painter.drawEllipse(m_knobRect);

    QPen outline(colors.outline, m_outlinePenWidth);
    outline.setCapStyle(Qt::RoundCap);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(m_knobRect);

    const int angle = pointerAngle();
    if (angle != m_cachedAngle)
        updatePointerLine(angle);
    // A wider line in the knob colour goes under the pointer and cuts a gap in the outline where
    // the pointer crosses it: at design size 2 * 1 + 3.5 = 5.5 wide.
    QPen halo(colors.knob, 2 * m_pointerHalo + m_pointerPenWidth);
    halo.setCapStyle(Qt::RoundCap);
    painter.setPen(halo);
    painter.drawLine(m_pointerLine);
    QPen pointer(colors.pointer, m_pointerPenWidth);
    pointer.setCapStyle(Qt::RoundCap);
    painter.setPen(pointer);
    painter.drawLine(m_pointerLine);

    int start = 0;
    int sweep = 0;
    if (arcAngles(&start, &sweep)) {
        QPen arc = m_gradientInUse ? QPen(QBrush(m_gradient), m_arcPenWidth) : QPen(colors.arc, m_arcPenWidth);
        arc.setCapStyle(Qt::RoundCap);
        painter.setPen(arc);
        // drawArc counts in sixteenths of a degree.
        painter.drawArc(m_arcRect, start * 16, sweep * 16);
    }
}

// The base handler is not called, as QDial would turn the knob to the place clicked.
void QKvlDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_drag.press(this, event->pos());
    emit sliderPressed();
}

void QKvlDial::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.isPressed())
        return;
    const int delta = m_drag.risenTo(event->pos());
    // holdStill moves the pointer, and the move event this causes comes back with a delta of 0 and
    // changes nothing.
    if (delta != 0) {
        const bool fine = m_fineMode || (event->modifiers() & Qt::ShiftModifier);
        const int v = value();
        int next;
        if (!m_range.floatMode) {
            next = v + delta;
        } else if (fine) {
            next = v + delta;
        } else if (v % 100 == 0 || delta >= 0) {
            // Coarse drags land on hundreds: from 1234 one pixel up gives 1334, cut to 1300, and
            // from 1200 one pixel down gives 1100.
            const int t = v + 100 * delta;
            next = t - t % 100;
        } else {
            // Going down from between two hundreds stops at the lower one first, however far the
            // move: 1234 becomes 1200.
            next = v - v % 100;
        }
        // A finger cannot be moved back, so for such events the last position follows it instead.
        if (event->source() == Qt::MouseEventSynthesizedBySystem)
            m_drag.setLastPos(event->pos());
        else
            m_drag.holdStill(this);
        if (wrapping() && maximum() > 0) {
            // A full-circle knob goes on turning past either end.
            next %= maximum();
            // The remainder keeps the sign: with a maximum of 10000, -100 becomes 9900. Upward,
            // 10100 becomes 100 and 10000 itself becomes 0.
            if (next < 0)
                next += maximum();
        }
        QAbstractSlider::setValue(next);
    }
    showValueToolTip();
}

void QKvlDial::mouseReleaseEvent(QMouseEvent *)
{
    // The release after a double click has no press before it and ends here.
    if (!m_drag.release(this))
        return;
    emit valueHasChanged();
    emit sliderReleased();
}

void QKvlDial::mouseDoubleClickEvent(QMouseEvent *)
{
    if (m_resetValue != -1)
        setValue(m_resetValue);
}

void QKvlDial::wheelEvent(QWheelEvent *event)
{
    QAbstractSlider::wheelEvent(event);
    showValueToolTip();
}

void QKvlDial::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        m_fineMode = true;
        showValueToolTip();
    }
    // Calling QWidget rather than the slider class keeps the arrow and page keys from changing the
    // value.
    QWidget::keyPressEvent(event);
}

void QKvlDial::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift) {
        m_fineMode = false;
        showValueToolTip();
    }
    QWidget::keyReleaseEvent(event);
}

void QKvlDial::focusOutEvent(QFocusEvent *event)
{
    // A drag dropped here makes the later release do nothing, so the cursor that the press hid has
    // to be shown below.
    if (event->reason() != Qt::MouseFocusReason)
        m_drag.setPressed(false);
    setCursor(Qt::ArrowCursor);
    QDial::focusOutEvent(event);
}

void QKvlDial::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        showValueToolTip();
        m_group = 1;
        update();
    }
    QDial::enterEvent(event);
}

void QKvlDial::leaveEvent(QEvent *event)
{
    if (isEnabled()) {
        m_group = 0;
        QTooltipLabel::scheduleHide();
        // A drag goes on off the knob: only the release ends it, so that the
        // change is reported as finished once.
        update();
    }
    QDial::leaveEvent(event);
}

void QKvlDial::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_group = isEnabled() ? 0 : 2;
    QWidget::changeEvent(event);
}

QString QKvlDial::valueToolTipText() const
{
    if (!m_range.floatMode)
        return QString::number(value(), 10);
    const float f = floatValue();
    QString number;
    // The value is taken as a fraction: 0.1234 gives 1234, whose remainder 34 asks for 12.34%,
    // while 0.12 gives 1200 and shows 12%, or 12.00% in fine mode.
    if (qRound(f * 10000) % 100 != 0 || m_fineMode)
        number = QString::number(double(f) * 100, 'f', 2);
    else
        number = QString::number(qRound(f * 100));
    return number + QLatin1Char('%');
}

void QKvlDial::showToolTipText(const QString &text)
{
    const QRect r = rect();
    const QPoint c = r.center();
    // Without an offset the tip goes three quarters of the way from the centre to the lower right
    // corner.
    QPoint point;
    if (!m_toolTipOffset.isNull())
        point = c + m_toolTipOffset;
    else
        point = c + QPoint(qRound(0.75 * (r.right() - c.x())), qRound(0.75 * (r.bottom() - c.y())));
    if (QToolTip::isVisible())
        QToolTip::hideText();
    QTooltipLabel::showText(text, mapToGlobal(point), false);
}

void QKvlDial::showValueToolTip()
{
    showToolTipText(valueToolTipText());
}
