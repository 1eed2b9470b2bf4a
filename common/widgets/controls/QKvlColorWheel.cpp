/*
 * Lets the user pick hue and saturation from a cached picture, a disc in display mode 1 and a
 * rectangle otherwise. colorAt() and positionFromColor() convert between points and colours in
 * opposite directions, and the gradients in regenerateImage() follow the same mapping, so the
 * three must change together. Size changes go through updateDiscGeometry(), which renews radius,
 * origin, picture and cursor. Mouse input goes through pickAt() while the button is held and
 * through updateHover() otherwise.
 */
#include "QKvlColorWheel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "QKvlStyle.h"
#include "QTouchToMouseEventFilter.h"

namespace {
constexpr float kvlColorWheelSide = 218.0f;
constexpr double kvlColorWheelStartAngle = 90.0;

float kvlColorWheelScaled(float value)
{
    return QKvlStyle::scaledValue(value);
}
} // namespace

QKvlColorWheel::QKvlColorWheel(QWidget *parent)
    : QWidget(parent)
{
    m_margin = kvlColorWheelScaled(16);
    m_cursorRadius = kvlColorWheelScaled(12);
    m_cursorHitRadius = kvlColorWheelScaled(16);
    m_cursorPenWidth = kvlColorWheelScaled(2);
    m_ringWidth = kvlColorWheelScaled(float(m_ringWidthUnscaled));
    setAttribute(Qt::WA_AcceptTouchEvents);
    installEventFilter(QTouchToMouseEventFilter::instance());
    // Without tracking, moves arrive only while a button is held, and the hover cursor would not
    // follow the pointer.
    setMouseTracking(true);
    setObjectName(QStringLiteral("QKvlColorWheel"));
    const int side = qRound(kvlColorWheelScaled(kvlColorWheelSide));
    setFixedSize(side, side);
    const QPalette palette = QApplication::palette();
    m_background = palette.color(QPalette::Base);
    m_cursorOutline = palette.color(QPalette::AlternateBase);
    updateDiscGeometry();
}

int QKvlColorWheel::baseSize() const
{
    // The side at scale factor 1; m_scaleFactor is deliberately not part of it.
    return int(kvlColorWheelScaled(kvlColorWheelSide));
}

void QKvlColorWheel::setColor(const QColor &background)
{
    if (background == m_background)
        return;
    m_background = background;
    regenerateImage();
}

void QKvlColorWheel::setCurrentColor(const QColor &color)
{
    // No colorChanged() is emitted here, so a receiver may set the colour back without starting a
    // loop.
    m_current = color;
    m_cursorPos = positionFromColor(color);
    update();
}

void QKvlColorWheel::updateCursorFromColor()
{
    m_cursorPos = positionFromColor(m_current);
    update();
}

void QKvlColorWheel::setScaleFactor(float factor)
{
    // Every length is computed afresh from its unscaled value, so repeated calls do not multiply
    // up. A width stored by setRingWidth() also takes effect here.
    m_scaleFactor = factor;
    m_margin = kvlColorWheelScaled(16) * factor;
    m_ringWidth = kvlColorWheelScaled(float(m_ringWidthUnscaled)) * factor;
    m_cursorHitRadius = kvlColorWheelScaled(16) * factor;
    m_cursorRadius = kvlColorWheelScaled(12) * factor;
    m_cursorPenWidth = kvlColorWheelScaled(2) * factor;
    const int side = qRound(kvlColorWheelScaled(kvlColorWheelSide) * factor);
    setFixedSize(side, side);
    // A hidden widget gets its resize event only when shown; keep the disc
    // in step with the new size right away.
    if (!isVisible())
        updateDiscGeometry();
}

void QKvlColorWheel::updateDiscGeometry()
{
    // Radius and origin come first, because both the picture and the cursor position are computed
    // from them. A side of 218 with a margin of 16 gives a radius of 93.
    m_radius = int((width() - 2 * m_margin) / 2);
    m_discOrigin = QPoint(int(m_margin), int(m_margin));
    regenerateImage();
    m_cursorPos = positionFromColor(m_current);
    update();
}

void QKvlColorWheel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateDiscGeometry();
}

void QKvlColorWheel::regenerateImage()
{
    const qreal ratio = devicePixelRatioF();
    // The image is allocated in device pixels but painted in logical units: at ratio 2 a side of
    // 218 gets 436 pixels, which keeps the disc sharp.
    m_image = QImage(int(width() * ratio), int(height() * ratio), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    // A widget without area yields a null image, which a painter cannot open.
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF area(rect());
    if (m_displayMode == 1) {
        // Inset of the background disc, which shows as a ring around the colours. Margin and ring
        // width both of 16 give 0, so it fills the widget; a ring width of 10 leaves 6 free.
        const int ring = int(m_margin - m_ringWidth);
        painter.setBrush(m_background);
        painter.drawEllipse(area.adjusted(ring, ring, -ring, -ring));
        const QPointF c = area.center();
        // Conical gradients run counter-clockwise, here from the top, while hue grows clockwise in
        // colorAt(). That is why the stops go from red to magenta, in reverse hue order.
        m_hueGradient = QConicalGradient(c, kvlColorWheelStartAngle);
        m_hueGradient.setColorAt(0.0, Qt::red);
        m_hueGradient.setColorAt(1.0 / 6, Qt::magenta);
        m_hueGradient.setColorAt(2.0 / 6, Qt::blue);
        m_hueGradient.setColorAt(3.0 / 6, Qt::cyan);
        m_hueGradient.setColorAt(4.0 / 6, Qt::green);
        m_hueGradient.setColorAt(5.0 / 6, Qt::yellow);
        m_hueGradient.setColorAt(1.0, Qt::red);
        // White fading out towards the rim, laid over the hues, supplies the saturation: none at
        // the centre, full at m_radius.
        m_saturationGradient = QRadialGradient(c, m_radius);
        m_saturationGradient.setColorAt(0.0, Qt::white);
        m_saturationGradient.setColorAt(1.0, Qt::transparent);
        const int m = int(m_margin);
        const QRectF disc = area.adjusted(m, m, -m, -m);
        painter.setBrush(m_hueGradient);
        painter.drawEllipse(disc);
        painter.setBrush(m_saturationGradient);
        painter.drawEllipse(disc);
    } else {
        const QRectF pixels(0, 0, m_image.width(), m_image.height());
        m_rectHueGradient = QLinearGradient(0, 0, m_image.width(), 0);
        m_rectHueGradient.setColorAt(0.0, Qt::red);
        m_rectHueGradient.setColorAt(1.0 / 6, Qt::yellow);
        m_rectHueGradient.setColorAt(2.0 / 6, Qt::green);
        m_rectHueGradient.setColorAt(3.0 / 6, Qt::cyan);
        m_rectHueGradient.setColorAt(4.0 / 6, Qt::blue);
        m_rectHueGradient.setColorAt(5.0 / 6, Qt::magenta);
        m_rectHueGradient.setColorAt(1.0, Qt::red);
        m_rectSaturationGradient = QLinearGradient(0, 0, 0, m_image.height());
        m_rectSaturationGradient.setColorAt(0.0, Qt::transparent);
        m_rectSaturationGradient.setColorAt(1.0, Qt::white);
        const double radius = kvlColorWheelScaled(7);
        painter.setBrush(m_rectHueGradient);
        painter.drawRoundedRect(pixels, radius, radius);
        painter.setBrush(m_rectSaturationGradient);
        painter.drawRoundedRect(pixels, radius, radius);
    }
}

QColor QKvlColorWheel::colorAt(const QPoint &p, bool *inside) const
{
    if (m_displayMode == 1) {
        // A radius of 0 is replaced by 1 to keep the division below defined.
        const double R = m_radius > 0 ? m_radius : 1;
        const QPoint q = p - m_discOrigin;
        const double dy = q.y() - R;
        const double dx = q.x() - R;
        const double d = qSqrt(dy * dy + dx * dx) / R;
        if (inside)
            *inside = d <= 1.0;
        // Widget y grows downwards, so it is flipped to get a counter-clockwise angle measured
        // from the top. A point straight to the right gives -90 degrees, which becomes 270, and so
        // hue 1 - 0.75 = 0.25.
        double a = qAtan2(R - q.y(), q.x() - R) - qDegreesToRadians(kvlColorWheelStartAngle);
        if (a < 0)
            a += 2 * M_PI;
        return QColor::fromHsvF(1.0 - a / (2 * M_PI), qMin(d, 1.0), 1.0, 1.0);
    }
    const double h = double(p.x()) / width();
    const double s = 1.0 - double(p.y()) / height();
    if (inside)
        *inside = h >= 0 && h <= 1 && s >= 0 && s <= 1;
    return QColor::fromHsvF(qBound(0.0, h, 1.0), qBound(0.0, s, 1.0), 1.0, 1.0);
}

QPoint QKvlColorWheel::positionFromColor(const QColor &color) const
{
    const double hue = color.hueF();
    const double saturation = color.saturationF();
    if (m_displayMode == 1) {
        // Reverses the angle in colorAt(): hue 0.25 gives 270 + 90 = 360 degrees, straight to the
        // right. Colours without a hue report -1 but have saturation 0, so they land on the
        // centre.
        const double a = (1.0 - hue) * 2 * M_PI + qDegreesToRadians(kvlColorWheelStartAngle);
        const double r = m_radius * saturation;
        return QPoint(m_discOrigin.x() + m_radius + qRound(r * qCos(a)),
                      m_discOrigin.y() + m_radius - qRound(r * qSin(a)));
    }
    // In the rectangle a colour without a hue has no column of its own and goes to the bottom left
    // corner, where saturation is 0.
    if (hue < 0)
        return QPoint(0, height());
    return QPoint(int(hue * width()), int(height() * (1.0 - saturation)));
}

void QKvlColorWheel::pickAt(const QPoint &p)
{
    bool inside = false;
    const QColor picked = colorAt(p, &inside);
    // Outside the disc the cursor stops at the rim in the pointer's direction. With radius 93, a
    // point 186 to the right of the centre is clamped to saturation 1 and the cursor sits 93 to
    // the right.
    m_cursorPos = inside ? p : positionFromColor(picked);
    m_current = picked;
    emit colorChanged(picked);
    update();
}

void QKvlColorWheel::updateHover(const QPoint &p)
{
    // The hit area is a square larger than the drawn cursor, reaching 16 units from its centre
    // against a radius of 12, which makes it easier to grab.
    const QRectF hit(QPointF(m_cursorPos) - QPointF(m_cursorHitRadius, m_cursorHitRadius),
                     QSizeF(int(2 * m_cursorHitRadius), int(2 * m_cursorHitRadius)));
    const bool hovered = hit.contains(p);
    setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void QKvlColorWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    pickAt(event->pos());
    updateHover(event->pos());
}

void QKvlColorWheel::mouseMoveEvent(QMouseEvent *event)
{
    // While pressed, the drag keeps picking even beyond the disc, and the hover state waits for
    // the release.
    if (m_pressed)
        pickAt(event->pos());
    else
        updateHover(event->pos());
}

void QKvlColorWheel::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    updateHover(event->pos());
}

void QKvlColorWheel::paintEvent(QPaintEvent *)
{
    // The pixel ratio can change without a resize, for example on a move to another screen, so the
    // cached picture is checked before each painting.
    if (m_image.devicePixelRatio() != devicePixelRatioF())
        regenerateImage();
    QPainter painter(this);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(rect()), m_image);
    painter.setPen(QPen(m_cursorOutline, m_cursorPenWidth));
    painter.setBrush(m_current);
    painter.drawEllipse(QPointF(m_cursorPos), m_cursorRadius, m_cursorRadius);
}
