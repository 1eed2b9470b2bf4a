/*
 * Draws a square pad with a cross and a small handle at a position of 0 to 65535 on each axis,
 * optionally with a bar per axis, and lets the mouse drag it. Moving without a button picks the
 * zone under the pointer, and a drag keeps that zone until the release. In the pad and on the bars
 * a drag is relative, scaled by the precision, and the pointer is put back to the press point; on
 * the handle and the bar markers the position follows the pointer. Drags emit positionChanging(),
 * a release emits positionChanged().
 */
#include "QChromaticDiagram.h"

#include "QtFXLFunctions.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kChromaticMax = 65535;
// Distance in position units, not pixels, so the area that grabs the handle or a marker grows with
// the widget.
constexpr int kChromaticNear = 3000;

int chromaticMap(double x, double inMin, double inMax, double outMin, double outMax)
{
    // An empty input range has no slope to map with, so it gives the lower output bound.
    if (inMax == inMin)
        return int(outMin);
    return int(mapValue(x, inMin, inMax, outMin, outMax));
}

} // namespace

// The picture lives in this library's resources, which a static library
// registers on first use.
static void chromaticInitResource()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function has to stay outside
    // the anonymous one above.
    Q_INIT_RESOURCE(daliui);
}

QChromaticDiagram::QChromaticDiagram(QWidget *parent, int radius, bool bars)
    : QWidget(parent)
    , m_bars(bars)
{
    // Without tracking, moves would arrive only with a button down and updateHover() could not
    // pick the zone before a press.
    setMouseTracking(true);
    // Closing also deletes the widget, so an owner must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    computeGeometry(qMax(1, radius));
    m_press = QPointF(m_pad.center());
}

QChromaticDiagram::~QChromaticDiagram() = default;

QImage QChromaticDiagram::locusImage()
{
    chromaticInitResource();
    return QImage(QStringLiteral(":/Dali/PlanckianLocus.png"));
}

// Example with bars and a = 100: side 201, b = 10, e = 13. The pad covers x 13 to 200 and y 0 to
// 187, the y bar x 0 to 9 on the left, the x bar y 190 to 200 at the bottom. Without bars the pad
// fills the square.
void QChromaticDiagram::computeGeometry(int a)
{
    const int side = 2 * a + 1;
    setFixedSize(side, side);
    const int b = m_bars ? a / 10 : 0;
    const int e = m_bars ? b + 3 : 0;
    const int w = side;
    const int h = side;
    const int bottom = h - 1;
    m_yBar = m_bars ? QRect(0, 0, b, h - 10) : QRect();
    m_xBar = m_bars ? QRect(e + 1, bottom - b, w - e, b + 1) : QRect();
    m_pad = QRect(e, 0, w - e, h - e);
    m_caption = QRect(5, 5, w - 10, 15);
    m_textSize = QRect(5, h - 15, w - 10, 10);
    // The cached picture has the old size; before the first paint there is none to renew.
    if (!m_background.isNull())
        drawBackground();
}

void QChromaticDiagram::setPosition(const QPoint &position)
{
    // Clamps and repaints but emits nothing, so a slot of positionChanging() may call it without
    // starting a loop.
    m_position = QPoint(qBound(0, position.x(), kChromaticMax), qBound(0, position.y(), kChromaticMax));
    update();
}

void QChromaticDiagram::setFrameColor(const QColor &color)
{
    // The alpha of the given colour is replaced by 190.
    m_frameColor = QColor(color.red(), color.green(), color.blue(), 190);
    drawBackground();
    update();
}

QPoint QChromaticDiagram::valueAt(const QPointF &pixel) const
{
    // Pixels outside the pad are pulled to its edge, so a drag that leaves it stops at 0 or the
    // maximum, and a point on a bar still gives a usable value for its axis.
    const double px = qBound<double>(m_pad.left(), pixel.x(), m_pad.right());
    const double py = qBound<double>(m_pad.top(), pixel.y(), m_pad.bottom());
    // Values grow upwards while pixels grow downwards: the bottom row gives 0 and the top row the
    // maximum. Subtracting from bottom() alone is enough because the pad starts at y 0.
    return QPoint(chromaticMap(px, m_pad.left(), m_pad.right(), 0, kChromaticMax),
                  chromaticMap(m_pad.bottom() - py, m_pad.top(), m_pad.bottom(), 0, kChromaticMax));
}

QPointF QChromaticDiagram::pixelOf(const QPoint &value) const
{
    return QPointF(chromaticMap(value.x(), 0, kChromaticMax, m_pad.left(), m_pad.right()),
                   chromaticMap(kChromaticMax - value.y(), 0, kChromaticMax, m_pad.top(), m_pad.bottom()));
}

void QChromaticDiagram::drawBackground()
{
    m_background = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_frameColor);
    painter.setBrush(palette().window());
    painter.drawRect(m_pad);
    // The picture is stretched over the whole widget, so the bars have to be painted after it to
    // cover its margins.
    painter.drawImage(QRect(QPoint(0, 0), size()), locusImage());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().window());
    if (m_bars) {
        painter.drawRect(m_xBar);
        painter.drawRect(m_yBar);
    }
}

void QChromaticDiagram::updateHover(const QPointF &pointer)
{
    const QPoint v = valueAt(pointer);
    const QPoint point = pointer.toPoint();
    if (m_pad.contains(point)) {
        m_zone = PadZone;
        setCursor(Qt::SizeAllCursor);
        // The handle lies inside the pad, so the nearer test refines the zone just set; the bars
        // do the same with their markers along one axis.
        const double distance = std::hypot(double(v.x() - m_position.x()), double(v.y() - m_position.y()));
        if (distance < kChromaticNear) {
            m_zone = HandleZone;
            setCursor(Qt::PointingHandCursor);
        }
    } else if (m_bars && m_xBar.contains(point)) {
        m_zone = XBarZone;
        setCursor(Qt::SizeHorCursor);
        if (std::abs(v.x() - m_position.x()) < kChromaticNear) {
            m_zone = XMarkerZone;
            setCursor(Qt::SplitHCursor);
        }
    } else if (m_bars && m_yBar.contains(point)) {
        m_zone = YBarZone;
        setCursor(Qt::SizeVerCursor);
        if (std::abs(v.y() - m_position.y()) < kChromaticNear) {
            m_zone = YMarkerZone;
            setCursor(Qt::SplitVCursor);
        }
    } else {
        m_zone = NoZone;
        setCursor(Qt::ArrowCursor);
    }
}

void QChromaticDiagram::setPrecision(int p, bool emitSignal)
{
    // Stored unchecked; the wheel keeps its own steps within 1 to 100.
    m_precision = p;
    m_showPrecision = true;
    QTimer::singleShot(500, this, &QChromaticDiagram::stopDrawingPrecision);
    if (emitSignal)
        emit precisionChanged(p);
    update();
}

void QChromaticDiagram::stopDrawingPrecision()
{
    m_showPrecision = false;
    update();
}

void QChromaticDiagram::lockX(bool lock)
{
    // The flag names the axis left free: a relative pad drag then changes x but not y. Drags on
    // the bars, the handle and the markers ignore both locks.
    m_lockX = lock;
}

void QChromaticDiagram::lockY(bool lock)
{
    m_lockY = lock;
}

void QChromaticDiagram::unlock(bool)
{
    m_lockX = false;
    m_lockY = false;
}

void QChromaticDiagram::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_press = event->localPos();
    m_pressed = true;
    // A press outside the rectangle can reach the widget when it is shown as a popup, and
    // dismisses it.
    if (!rect().contains(event->pos()))
        close();
}

void QChromaticDiagram::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    unsetCursor();
    updateHover(event->localPos());
    emit positionChanged(QPointF(m_position));
}

void QChromaticDiagram::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Nothing is emitted here; the release that ends the double click reports the new position.
    m_position = QPoint(0, 0);
    update();
}

void QChromaticDiagram::returnPointer()
{
    const QPoint global = mapToGlobal(m_press.toPoint());
    QScreen *screen = QGuiApplication::screenAt(global);
    QWidget *focused = QApplication::focusWidget();
    if (focused)
        focused->clearFocus();
    // Set before the pointer is moved, since that move comes back as a mouse event which must not
    // count as a drag.
    m_ignoreReturn = true;
    if (screen)
        QCursor::setPos(screen, global);
    else
        QCursor::setPos(global);
    if (focused)
        focused->setFocus();
}

void QChromaticDiagram::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pointer = event->localPos();
    if (!m_pressed) {
        updateHover(pointer);
        return;
    }
    // The move the pointer's return caused: measured from, not moved by.
    if (m_ignoreReturn && pointer.toPoint() == m_press.toPoint()) {
        m_ignoreReturn = false;
        event->accept();
        return;
    }
    // Measured from the press point, to which the pointer returns, so each event adds only its own
    // step: at precision 10, three pixels right give +30. For dy the operands are swapped to make
    // upwards positive.
    const int dx = int(m_precision * (pointer.x() - m_press.x()));
    const int dy = int(m_precision * (m_press.y() - pointer.y()));
    const QPoint v = valueAt(pointer);
    uchar change = 0;
    switch (m_zone) {
    case PadZone:
        if (dx == 0 && dy == 0)
            return;
        setCursor(Qt::BlankCursor);
        if (!m_lockY)
            m_position.setX(qBound(0, m_position.x() + dx, kChromaticMax));
        if (!m_lockX)
            m_position.setY(qBound(0, m_position.y() + dy, kChromaticMax));
        returnPointer();
        break;
    case XBarZone:
        setCursor(Qt::BlankCursor);
        m_position.setX(qBound(0, m_position.x() + dx, kChromaticMax));
        returnPointer();
        // Tells the receiver what moved: 1 for x only, 2 for y only, 0 for a drag in the pad or on
        // the handle.
        change = 1;
        break;
    case YBarZone:
        setCursor(Qt::BlankCursor);
        m_position.setY(qBound(0, m_position.y() + dy, kChromaticMax));
        returnPointer();
        change = 2;
        break;
    case HandleZone:
        // Takes the value under the pointer directly, so the precision plays no part and the
        // pointer is not put back.
        m_position = v;
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("Pan: %1% - Tilt: %2%")
                               .arg(chromaticMap(v.x(), 0, kChromaticMax, 0, 100))
                               .arg(chromaticMap(v.y(), 0, kChromaticMax, 0, 100)),
                           this);
        break;
    case XMarkerZone:
        m_position.setX(v.x());
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("Pan: %1%").arg(chromaticMap(v.x(), 0, kChromaticMax, 0, 100)), this);
        change = 1;
        break;
    case YMarkerZone:
        m_position.setY(v.y());
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("Tilt: %1%").arg(chromaticMap(v.y(), 0, kChromaticMax, 0, 100)), this);
        change = 2;
        break;
    default:
        // The corner the bars leave free moves nothing.
        return;
    }
    update();
    emit positionChanging(QPointF(m_position), change);
}

void QChromaticDiagram::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelEnabled)
        return;
    const int delta = event->angleDelta().y();
    // One event moves the precision by one however large its delta is, and a purely horizontal
    // turn changes nothing.
    if (delta > 0 && m_precision < 100)
        setPrecision(qMin(100, m_precision + 1), true);
    else if (delta < 0 && m_precision > 1)
        setPrecision(qMax(1, m_precision - 1), true);
    event->accept();
}

void QChromaticDiagram::paintEvent(QPaintEvent *)
{
    // Built on the first paint and then reused, so only the cross, markers and texts are drawn
    // anew.
    if (m_background.isNull())
        drawBackground();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_background);
    QFont font = QApplication::font();
    font.setPixelSize(qMax(1, m_textSize.height()));
    painter.setFont(font);
    if (m_showPrecision) {
        painter.setPen(Qt::white);
        painter.drawText(m_caption, Qt::AlignCenter, QStringLiteral("Precision = ") + QString::number(m_precision));
    }
    const QPointF p = pixelOf(m_position);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(p.x(), m_pad.top() + 1), QPointF(p.x(), m_pad.bottom() - 1));
    painter.drawLine(QPointF(m_pad.left() + 1, p.y()), QPointF(m_pad.right() - 1, p.y()));
    if (m_bars) {
        QPen marker(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(marker);
        painter.drawLine(QPointF(p.x(), m_xBar.top()), QPointF(p.x(), m_xBar.bottom()));
        painter.drawLine(QPointF(m_yBar.left(), p.y()), QPointF(m_yBar.right(), p.y()));
    }
    painter.setPen(QColor(0, 155, 196, 100));
    painter.setBrush(palette().highlight());
    painter.drawRect(QRectF(p.x() - 3, p.y() - 3, 6, 6));
    painter.setPen(QPen(QColor(50, 50, 50, 100), 1));
    painter.setBrush(Qt::NoBrush);
    // The outline extends one pixel past the rectangle's width and height, so both are reduced to
    // keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
