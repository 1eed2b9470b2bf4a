/*
 * Turns mouse input into two pan and tilt points and paints them as crosshairs over a cached grid
 * image. Hovering picks a zone, and that zone decides what the next press and drag act on: one
 * point, one edge of the range, or the whole range. Whole-range drags are relative and scaled by
 * the precision, while point and edge drags take the position under the cursor. Listeners get
 * positionChanging during a drag or for a plain click, then positionChanged on the release. The
 * points are kept in position units, so pixels matter only at the two conversion methods.
 */
#include "QPanTilt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include "KvlMapValue.h"

// Shared by all pads. It is true only while warpCursor runs, so that move and focus events caused
// by the warp itself are not taken for user input.
bool QPanTilt::s_warping = false;

namespace {
constexpr int kPanTiltMax = 65535;
// Grab distance around a point or edge, in position units and not in pixels. On a pad 201 pixels
// wide it comes to about 9 pixels (3000 * 200 / 65535).
constexpr int kPanTiltNear = 3000;

int panTiltClamp(int v)
{
    return qBound(0, v, kPanTiltMax);
}

// Whole percent, rounded down: 65535 gives 100, but 32767 gives 49.
int panTiltPercent(int v)
{
    return int(qint64(v) * 100 / kPanTiltMax);
}

double panTiltDistance(const QPoint &a, const QPoint &b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return qSqrt(dx * dx + dy * dy);
}

// Zones: 0 is none, 1 the pad, 2 the pan bar, 3 the tilt bar. The even zones 4, 6 and 8 grab the
// from point, its pan edge or its tilt edge; the odd zones 5, 7 and 9 do the same for the to
// point.
Qt::CursorShape panTiltCursor(int zone)
{
    switch (zone) {
    case 1:
        return Qt::SizeAllCursor;
    case 2:
        return Qt::SizeHorCursor;
    case 3:
        return Qt::SizeVerCursor;
    case 4:
    case 5:
        return Qt::PointingHandCursor;
    case 6:
    case 7:
        return Qt::SplitHCursor;
    case 8:
    case 9:
        return Qt::SplitVCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

QPanTilt::QPanTilt(QWidget *parent, int halfSize, bool showBars) : QControlPopup(parent), m_showBars(showBars)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // The side is odd, so there is a true middle pixel. With halfSize 100 and bars, side is 201, c
    // is 10 and e is 13: the pad is 188 pixels square at x 13, the tilt bar takes the left 10
    // columns and the pan bar starts at row 190. Without bars, c and e are 0 and the pad fills the
    // widget.
    const int side = 2 * halfSize + 1;
    setFixedSize(side, side);
    const int c = showBars ? halfSize / 10 : 0;
    const int e = showBars ? c + 3 : 0;
    m_textRect = QRect(5, side - 15, side - 10, 10);
    m_precisionTextRect = QRect(5, 5, side - 10, 15);
    m_tiltBarRect = QRect(0, 0, c, side - 10);
    m_panBarRect = QRect(e + 1, side - 1 - c, side - e, c + 1);
    m_padRect = QRect(e, 0, side - e, side - e);
    m_pressPos = QRectF(m_padRect).center();
}

QPanTilt::~QPanTilt() = default;

// Pixels outside the pad are clamped to its border first, so a drag that leaves the pad sticks to
// the edge and the result stays in range. Tilt is measured from the bottom up, against the
// direction of pixel rows.
QPoint QPanTilt::positionFromPixel(const QPoint &pixel) const
{
    const int l = m_padRect.left(), r = m_padRect.right(), t = m_padRect.top(), b = m_padRect.bottom();
    const int x = qBound(l, pixel.x(), r);
    const int y = qBound(t, pixel.y(), b);
    const int pan = int(kvlMapValue(x - l, 0, r - l, 0, kPanTiltMax));
    const int tilt = int(kvlMapValue(b - y, 0, b - t, 0, kPanTiltMax));
    return QPoint(pan, tilt);
}

// Inverse of positionFromPixel, with tilt flipped again so that 65535 lands on the top row. Both
// directions cut to int, and one pixel spans many units (about 328 on a pad 201 pixels wide), so a
// round trip need not return the same value.
QPoint QPanTilt::pixelFromPosition(const QPoint &position) const
{
    const int l = m_padRect.left(), r = m_padRect.right(), t = m_padRect.top(), b = m_padRect.bottom();
    const int x = int(kvlMapValue(position.x(), 0, kPanTiltMax, 0, r - l) + l);
    const int y = int(kvlMapValue(kPanTiltMax - position.y(), 0, kPanTiltMax, 0, b - t) + t);
    return QPoint(x, y);
}

// An unset from makes both ends equal to the to point, which the rest of the class treats as a
// single point. No signal is emitted, so a listener may call this without starting a loop.
void QPanTilt::setPosition(const QPoint &to, const QPoint &from)
{
    m_range.to = to;
    m_range.from = RangePoint::isUnset(from) ? to : from;
    update();
}

void QPanTilt::setPanRange(int degrees)
{
    m_panRange = degrees;
    // The pan range is drawn into the cached image, so a repaint alone would still show the old
    // lines.
    updateImage();
    update();
}

void QPanTilt::setColor(const QColor &color)
{
    // Only red, green and blue are taken over; the alpha of the given color is replaced by a fixed
    // one for each role.
    m_gridColor = QColor(color.red(), color.green(), color.blue(), 80);
    m_emphasisColor = QColor(color.red(), color.green(), color.blue(), 200);
    m_outlineColor = QColor(color.red(), color.green(), color.blue(), 190);
    updateImage();
    update();
}

// Splits each 16-bit value into a high and a low byte: 32768 prints as 128 with fine 0, and 65535
// as 255 with fine 255.
QString QPanTilt::toString() const
{
    const QPoint &p = m_range.to;
    return QStringLiteral("X=%1 ; Y=%2 ; Fine X=%3 ; Fine Y=%4")
        .arg(p.x() / 256)
        .arg(p.y() / 256)
        .arg(p.x() % 256)
        .arg(p.y() % 256);
}

void QPanTilt::stopDrawingPrecision()
{
    m_showPrecision = false;
    update();
}

// Locks the motion onto the pan axis: a whole-range drag drops its vertical part, and a plain
// click keeps the old tilt. lockY does the same for the tilt axis.
void QPanTilt::lockX(bool lock)
{
    m_xLocked = lock;
}

void QPanTilt::lockY(bool lock)
{
    m_yLocked = lock;
}

void QPanTilt::unlock(bool)
{
    m_xLocked = false;
    m_yLocked = false;
}

void QPanTilt::showPrecisionLabel()
{
    m_showPrecision = true;
    // The pad is the context object of the timer, so the call is dropped if the pad is destroyed
    // first. This method does not repaint; its callers do.
    QTimer::singleShot(500, this, &QPanTilt::stopDrawingPrecision);
}

void QPanTilt::setPrecision(int precision, bool emitSignal)
{
    m_precision = precision;
    showPrecisionLabel();
    if (emitSignal)
        emit precisionChanged(m_precision);
    update();
}

// Sets m_zone, which the press and move handlers rely on. It runs on moves without a press and
// after each release, but not during a drag, so a drag keeps its zone even when the cursor leaves
// the area.
void QPanTilt::updateHoverZone(const QPoint &pos)
{
    const QPoint v = positionFromPixel(pos);
    m_zone = 0;
    if (m_padRect.contains(pos)) {
        m_zone = 1;
        const double d1 = panTiltDistance(v, m_range.from);
        const double d2 = panTiltDistance(v, m_range.to);
        if (d1 < kPanTiltNear)
            m_zone = 4;
        // While both points coincide, d1 equals d2, so this cannot be true and a near cursor gives
        // zone 4. Dragging then moves both points, because the move handler checks for equality.
        if ((d2 < kPanTiltNear && !(d1 < kPanTiltNear)) || d2 < d1)
            m_zone = 5;
    } else if (m_panBarRect.contains(pos)) {
        m_zone = 2;
        const int d1 = qAbs(v.x() - m_range.from.x());
        const int d2 = qAbs(v.x() - m_range.to.x());
        if (d1 < kPanTiltNear)
            m_zone = 6;
        if ((d2 < kPanTiltNear && !(d1 < kPanTiltNear)) || d2 < d1)
            m_zone = 7;
    } else if (m_tiltBarRect.contains(pos)) {
        m_zone = 3;
        const int d1 = qAbs(v.y() - m_range.from.y());
        const int d2 = qAbs(v.y() - m_range.to.y());
        if (d1 < kPanTiltNear)
            m_zone = 8;
        if ((d2 < kPanTiltNear && !(d1 < kPanTiltNear)) || d2 < d1)
            m_zone = 9;
    }
    setCursor(panTiltCursor(m_zone));
}

// Works with the zone left by the last hover. A press emits nothing, even when it moves a point in
// range mode; the move and release handlers report the new range.
void QPanTilt::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = event->localPos();
    setPressed(true);
    if (!rect().contains(event->pos())) {
        closeAnimated();
        return;
    }
    // A press in the pad may end as a plain click, which puts the point
    // where it was (on the release).
    m_clickPending = !rangeMode() && (m_zone == 1 || m_zone == 4 || m_zone == 5);
    if (!rangeMode())
        return;
    const QPoint v = positionFromPixel(m_pressPos.toPoint());
    bool changed = false;
    switch (m_zone) {
    case 1:
        // In range mode, a press away from a single point opens a range: from stays at the old
        // point, to jumps to the press, and switching to zone 5 makes the following drag pull the
        // to point.
        if (m_range.from == m_range.to) {
            if (RangePoint::isUnset(m_range.from))
                m_range.from = v;
            m_range.to = v;
            m_zone = 5;
            setCursor(Qt::PointingHandCursor);
            changed = true;
        }
        break;
    case 2:
        // A press beyond one end of the range pulls that end to the cursor and goes on as an edge
        // drag. A press between the ends keeps zone 2, so the drag shifts the whole range.
        if (v.x() < m_range.from.x()) {
            m_range.from.setX(v.x());
            m_zone = 6;
            changed = true;
        } else if (v.x() > m_range.to.x()) {
            // The copy has to come before to is changed, so that from keeps the old point and the
            // range spans from there to the press.
            if (RangePoint::isUnset(m_range.from))
                m_range.from = m_range.to;
            m_range.to.setX(v.x());
            m_zone = 7;
            changed = true;
        }
        if (changed)
            setCursor(Qt::SplitHCursor);
        break;
    case 3:
        if (v.y() < m_range.from.y()) {
            m_range.from.setY(v.y());
            m_zone = 8;
            changed = true;
        } else if (v.y() > m_range.to.y()) {
            if (RangePoint::isUnset(m_range.from))
                m_range.from = m_range.to;
            m_range.to.setY(v.y());
            m_zone = 9;
            changed = true;
        }
        if (changed)
            setCursor(Qt::SplitVCursor);
        break;
    default:
        break;
    }
    if (changed)
        update();
}

void QPanTilt::mouseMoveEvent(QMouseEvent *event)
{
    if (s_warping) {
        event->accept();
        return;
    }
    const QPoint v = positionFromPixel(event->pos());
    if (!isPressed()) {
        updateHoverZone(event->pos());
        return;
    }
    // Position units for this step: 3 pixels at precision 25 give 75. The offset is taken from the
    // press position, and since warpCursor returns the cursor there, each event carries just the
    // newest movement.
    int dx = int((event->localPos().x() - m_pressPos.x()) * m_precision);
    int dy = int((m_pressPos.y() - event->localPos().y()) * m_precision);
    // Read before anything moves. Points that coincide at this moment have to travel together, or
    // a single point would be torn into a range.
    const bool equal = m_range.from == m_range.to;
    uchar change = 0;
    // Both ends get the same shift, but each is clamped by itself: pan values 65000 and 65500
    // shifted by 100 become 65100 and 65535.
    const auto moveBoth = [this](int ddx, int ddy) {
        m_range.from = QPoint(panTiltClamp(m_range.from.x() + ddx), panTiltClamp(m_range.from.y() + ddy));
        m_range.to = QPoint(panTiltClamp(m_range.to.x() + ddx), panTiltClamp(m_range.to.y() + ddy));
    };
    switch (m_zone) {
    case 1:
        setCursor(Qt::BlankCursor);
        // Returning here keeps an event without movement, such as one that follows the cursor's
        // return, from cancelling a pending click or emitting a signal.
        if (dx == 0 && dy == 0)
            return;
        if (m_xLocked)
            dy = 0;
        if (m_yLocked)
            dx = 0;
        moveBoth(dx, dy);
        // The change code tells listeners which axis moved: 0 for both, 1 for pan, 2 for tilt.
        change = 0;
        warpCursor();
        break;
    case 2:
        setCursor(Qt::BlankCursor);
        moveBoth(dx, 0);
        change = 1;
        warpCursor();
        break;
    case 3:
        setCursor(Qt::BlankCursor);
        moveBoth(0, dy);
        change = 2;
        warpCursor();
        break;
    case 4:
    case 5: {
        QPoint &moved = m_zone == 4 ? m_range.from : m_range.to;
        QPoint &other = m_zone == 4 ? m_range.to : m_range.from;
        moved = v;
        if (equal)
            other = v;
        QToolTip::showText(event->globalPos(), QStringLiteral("Pan: %1% - Tilt: %2%")
                                                    .arg(panTiltPercent(v.x()))
                                                    .arg(panTiltPercent(v.y())));
        change = 0;
        break;
    }
    case 6:
    case 7: {
        QPoint &moved = m_zone == 6 ? m_range.from : m_range.to;
        QPoint &other = m_zone == 6 ? m_range.to : m_range.from;
        moved.setX(v.x());
        if (equal)
            other.setX(v.x());
        QToolTip::showText(event->globalPos(), QStringLiteral("Pan: %1%").arg(panTiltPercent(v.x())));
        change = 1;
        break;
    }
    case 8:
    case 9: {
        QPoint &moved = m_zone == 8 ? m_range.from : m_range.to;
        QPoint &other = m_zone == 8 ? m_range.to : m_range.from;
        moved.setY(v.y());
        if (equal)
            other.setY(v.y());
        QToolTip::showText(event->globalPos(), QStringLiteral("Tilt: %1%").arg(panTiltPercent(v.y())));
        change = 2;
        break;
    }
    default:
        return;
    }
    // A drag, not a click.
    m_clickPending = false;
    update();
    emit positionChanging(m_range, change);
}

// Puts the hidden cursor back on the press position, so that a drag is not stopped by the screen
// edge. The flag has to be raised before clearFocus, because focusOutEvent would otherwise end the
// press, and lowered only after setFocus.
void QPanTilt::warpCursor()
{
    s_warping = true;
    clearFocus();
    const QPoint global = mapToGlobal(m_pressPos.toPoint());
    QScreen *screen = QGuiApplication::screenAt(global);
    if (screen)
        QCursor::setPos(screen, global);
    else
        QCursor::setPos(global);
    setFocus();
    s_warping = false;
}

void QPanTilt::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_clickPending && m_padRect.contains(event->pos())) {
        // A plain click in the pad: the point goes there, as a drag would
        // take it, the locked axis kept.
        QPoint v = positionFromPixel(event->pos());
        if (m_xLocked)
            v.setY(m_range.to.y());
        if (m_yLocked)
            v.setX(m_range.to.x());
        m_range.from = v;
        m_range.to = v;
        update();
        // Same codes as in a drag: with pan motion locked in, only pan can have changed, so 1 is
        // sent.
        emit positionChanging(m_range, uchar(m_xLocked ? 1 : m_yLocked ? 2 : 0));
    }
    if (event->button() == Qt::LeftButton) {
        m_clickPending = false;
        setPressed(false);
    }
    // Comes after the point has moved, so the zone matches the new position. It also brings back a
    // visible cursor after a drag that had blanked it.
    updateHoverZone(event->pos());
    emit positionChanged(m_range);
}

void QPanTilt::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release that follows is the double-click's, no click of its own.
    m_clickPending = false;
    // Both axes go to 0, the lower left corner of the pad. Nothing is emitted here; the release
    // that follows sends the new range with positionChanged.
    m_range.from = QPoint(0, 0);
    m_range.to = QPoint(0, 0);
    update();
}

// One unit of precision per wheel event, whatever the size of the delta, kept within 1 to 100. At
// a limit nothing is shown or emitted.
void QPanTilt::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelEnabled)
        return;
    const int delta = event->angleDelta().y();
    bool changed = false;
    if (delta > 0 && m_precision < 100) {
        ++m_precision;
        changed = true;
    } else if (delta < 0 && m_precision > 1) {
        --m_precision;
        changed = true;
    }
    if (changed) {
        showPrecisionLabel();
        emit precisionChanged(m_precision);
        update();
    }
}

void QPanTilt::focusOutEvent(QFocusEvent *event)
{
    // A real loss of focus ends the drag and drops the pending click; the brief loss inside
    // warpCursor must not.
    if (!s_warping) {
        setPressed(false);
        m_clickPending = false;
    }
    QControlPopup::focusOutEvent(event);
}

// Draws what does not depend on the points: background, bars and grid. It has to run again
// whenever a color or the pan range changes; paintEvent builds the image itself the first time.
void QPanTilt::updateImage()
{
    m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QBrush window = palette().window();
    painter.setPen(QPen(m_outlineColor));
    painter.setBrush(window);
    painter.drawRect(m_padRect);
    painter.setPen(Qt::NoPen);
    painter.drawRect(m_panBarRect);
    painter.drawRect(m_tiltBarRect);

    QPen dotted(m_gridColor, 1, Qt::DotLine, Qt::SquareCap, Qt::RoundJoin);
    const QRectF pad(m_padRect);
    const double l = pad.left(), t = pad.top(), w = pad.width(), h = pad.height();
    for (int k = 1; k <= 9; ++k) {
        dotted.setColor(m_gridColor);
        painter.setPen(dotted);
        painter.drawLine(QPointF(l + k * w / 10, t), QPointF(l + k * w / 10, t + h));
        dotted.setColor(k == 5 ? m_emphasisColor : m_gridColor);
        painter.setPen(dotted);
        painter.drawLine(QPointF(l, t + k * h / 10), QPointF(l + w, t + k * h / 10));
    }
    dotted.setColor(m_emphasisColor);
    painter.setPen(dotted);
    // Adds a stronger vertical line for every 180 degrees of pan. A range of 540 gives n = 3, so
    // lines at one third, two thirds and the right edge. The check below keeps a range of 0 from
    // dividing by zero.
    const double n = m_panRange / 180.0;
    if (n > 0) {
        for (int k = 1; k - 1 < n; ++k)
            painter.drawLine(QPointF(l + k * w / n, t), QPointF(l + k * w / n, t + h));
    }
}

void QPanTilt::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPopupMode()) {
        // In popup mode the old content is wiped to transparent first, since the scaled drawing
        // may cover less than the widget. Scaling between the two translations keeps the centre in
        // place.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(rect(), QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(scale(), scale());
        painter.translate(-centre);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull())
        updateImage();
    painter.drawImage(0, 0, m_image);

    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font = QApplication::font();
    font.setPixelSize(m_textRect.height());
    painter.setFont(font);
    if (m_showPrecision)
        painter.drawText(m_precisionTextRect, Qt::AlignCenter,
                         QStringLiteral("Precision = ") + QString::number(m_precision));

    const int l = m_padRect.left(), r = m_padRect.right(), t = m_padRect.top(), b = m_padRect.bottom();
    const auto drawPoint = [&](const QPoint &value) {
        const QPoint p = pixelFromPosition(value);
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(p.x(), t + 1, p.x(), b - 1);
        painter.drawLine(l + 1, p.y(), r - 1, p.y());
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The pan bar rectangle has a width even without bars, so m_showBars must be tested too;
        // the tilt bar's width is 0 in that case.
        if (m_panBarRect.width() > 0 && m_showBars)
            painter.drawLine(p.x(), m_panBarRect.top(), p.x(), m_panBarRect.bottom() + 1);
        if (m_tiltBarRect.width() > 0)
            painter.drawLine(m_tiltBarRect.left(), p.y(), m_tiltBarRect.right() + 1, p.y());
    };
    drawPoint(m_range.to);
    const QPoint to = pixelFromPosition(m_range.to);
    const QPoint from = pixelFromPosition(m_range.from);
    QColor highlight = palette().highlight().color();
    highlight.setAlpha(80);
    if (m_range.from != m_range.to) {
        drawPoint(m_range.from);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        // Normalizing is needed because from may lie to the right of to or above it, which would
        // give a negative size.
        painter.drawRect(QRect(from, to).normalized());
        if (m_showBars) {
            painter.drawRect(QRect(QPoint(from.x(), m_panBarRect.top()), QPoint(to.x(), m_panBarRect.bottom()))
                                 .normalized());
            painter.drawRect(QRect(QPoint(m_tiltBarRect.left(), from.y()), QPoint(m_tiltBarRect.right(), to.y()))
                                 .normalized());
        }
    }
    painter.setPen(QPen(QColor(0, 155, 196, 100)));
    painter.setBrush(palette().highlight());
    // The square handles are painted after the highlight and the crosshairs, so they stay visible
    // on top.
    painter.drawRect(QRect(to.x() - 3, to.y() - 3, 6, 6));
    if (m_range.from != m_range.to)
        painter.drawRect(QRect(from.x() - 3, from.y() - 3, 6, 6));
    painter.setPen(QPen(QColor(50, 50, 50, 100), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
