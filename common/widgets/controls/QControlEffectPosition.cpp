/*
 * Turns mouse positions into normalised points, edits the list and draws it over the grid and
 * path. A press records what was hit, moves shift that point or, from empty space, the whole set,
 * and the release reports the finished drag; a double-click removes or inserts. Moves reach the
 * parameter through writePoints() as they happen, while valueChanged waits for the end of the
 * edit. Hit tests and insertion work in the 0 to 1 range; painting and the drag threshold use
 * pixels.
 */
#include "QControlEffectPosition.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "IEffectParameter.h"
#include "IEffectPath.h"
#include "QKvlStyle.h"

namespace {
// A path step or a point "near" another lies in a square of this half side.
constexpr double kEffectPositionNear = 0.1;

QRectF effectPositionSquare(const QPointF &centre)
{
    return QRectF(centre.x() - kEffectPositionNear, centre.y() - kEffectPositionNear, 2 * kEffectPositionNear,
                  2 * kEffectPositionNear);
}
} // namespace

QControlEffectPosition::QControlEffectPosition(QWidget *parent) : QControlParameter(parent)
{
    setObjectName(QStringLiteral("QControlEffectPosition"));
    if (QKvlStyle *style = QKvlStyle::instance())
        m_frameColor = style->color(16);
    m_frameColor.setAlpha(175);
}

QControlEffectPosition::~QControlEffectPosition() = default;

void QControlEffectPosition::setEffect(IEffectPath *effect, int minimumPoints, int maximumPoints)
{
    // Kept as a bare pointer that painting and insertion use later, so the effect must outlive
    // this control or be replaced here first.
    m_effect = effect;
    m_minimumPoints = minimumPoints;
    m_maximumPoints = maximumPoints;
    m_limitsSet = true;
    update();
}

void QControlEffectPosition::setPoints(const QList<QPointF> &points)
{
    m_points = points;
    update();
}

int QControlEffectPosition::minimumPoints() const
{
    if (m_limitsSet)
        return m_minimumPoints;
    // Falling back to the current count makes both the removal and the insertion test in
    // mouseDoubleClickEvent() refuse.
    return m_parameter ? m_parameter->minimum() : m_points.size();
}

int QControlEffectPosition::maximumPoints() const
{
    if (m_limitsSet)
        return m_maximumPoints;
    return m_parameter ? m_parameter->maximum() : m_points.size();
}

QPointF QControlEffectPosition::toWidget(const QPointF &point) const
{
    const int w = width();
    const int h = height();
    // Y is flipped, as widgets count downwards: in a 200 by 100 widget (0.25, 0.75) lands at (50,
    // 25).
    return QPointF(point.x() * w, h - point.y() * h);
}

QPointF QControlEffectPosition::toNormalised(const QPointF &position) const
{
    // At least 1, so that a widget without size causes no division by zero.
    const double w = qMax(1, width());
    const double h = qMax(1, height());
    return QPointF(qBound(0.0, position.x() / w, 1.0), qBound(0.0, 1.0 - position.y() / h, 1.0));
}

int QControlEffectPosition::hitTest(const QPointF &position) const
{
    const QPointF n = toNormalised(position);
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF d = m_points[i] - n;
        // Measured in normalised units: in a 200 by 100 widget the reach is 10 pixels across but 5
        // up or down.
        if (std::hypot(d.x(), d.y()) < 0.05)
            return i;
    }
    return -1;
}

void QControlEffectPosition::writePoints()
{
    if (m_parameter)
        m_parameter->setPointsValue(m_points, true);
    update();
}

bool QControlEffectPosition::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QControlParameter::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int index = hitTest(help->pos());
    if (index >= 0) {
        const QPointF &p = m_points[index];
        QToolTip::showText(help->globalPos(), QStringLiteral("#%1 : %2 %3")
                                                  .arg(index + 1)
                                                  .arg(p.x(), 0, 'g', 6)
                                                  .arg(p.y(), 0, 'g', 6));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void QControlEffectPosition::mousePressEvent(QMouseEvent *event)
{
    m_pressedPoint = hitTest(event->localPos());
    if (event->button() == Qt::LeftButton) {
        m_lastPosition = toNormalised(event->localPos());
        m_pressPosition = event->localPos();
    }
}

void QControlEffectPosition::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!m_dragging) {
        // Keeps a click with a slight tremble from moving anything. Once passed, the flag holds
        // until release, so small movements count too.
        if ((event->localPos() - m_pressPosition).manhattanLength() <= 5)
            return;
        m_dragging = true;
    }
    const QPointF n = toNormalised(event->localPos());
    if (m_pressedPoint >= 0 && m_pressedPoint < m_points.size()) {
        m_points[m_pressedPoint] = n;
    } else {
        const QPointF d = n - m_lastPosition;
        // Points are clamped singly: a shift of -0.2 takes x values 0.1 and 0.3 to 0.0 and 0.1.
        for (QPointF &p : m_points)
            p = QPointF(qBound(0.0, p.x() + d.x(), 1.0), qBound(0.0, p.y() + d.y(), 1.0));
        // The next move must add only its own distance, not the whole way from the press.
        m_lastPosition = n;
    }
    m_dragChanged = true;
    writePoints();
}

void QControlEffectPosition::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    if (m_dragChanged) {
        m_dragChanged = false;
        emit valueChanged(m_points);
    }
}

// Tries the effect's path first, then the gaps between neighbouring points. Both give 1 or more,
// so a new point never comes before the first.
int QControlEffectPosition::insertionIndex(const QPointF &c) const
{
    if (m_effect) {
        const int steps = m_effect->stepCount();
        int found = -1;
        for (int s = 0; s < steps; ++s) {
            if (effectPositionSquare(m_effect->positionAtStep(s)).contains(c)) {
                found = s;
                break;
            }
        }
        if (found > 0) {
            int k = -1;
            // Later steps overwrite k, so it ends as the point met last on the way to c. With
            // points at x 0, 0.5 and 1 on a level path stepped by 0.05, a click at 0.72 first
            // matches the step at 0.65; the last point met before it has index 1, and the result
            // is 2.
            for (int j = 0; j < found; ++j) {
                const QRectF square = effectPositionSquare(m_effect->positionAtStep(j));
                for (int i = 0; i < m_points.size(); ++i) {
                    if (square.contains(m_points[i])) {
                        k = i;
                        break;
                    }
                }
            }
            if (k >= 0)
                return k + 1;
        }
    }
    for (int b = 1; b < m_points.size(); ++b) {
        // normalized() must come before the growth, or a pair running left or down would have
        // negative sizes and shrink. The growth also gives a level or upright pair some area,
        // without which contains() is false.
        const QRectF span = QRectF(m_points[b - 1], m_points[b])
                                .normalized()
                                .adjusted(-kEffectPositionNear, -kEffectPositionNear, kEffectPositionNear,
                                          kEffectPositionNear);
        if (span.contains(c))
            return b;
    }
    return -1;
}

void QControlEffectPosition::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int p = hitTest(event->localPos());
    m_pressedPoint = p;
    if (p >= 0) {
        if (m_points.size() > minimumPoints()) {
            m_points.removeAt(p);
            writePoints();
            emit valueChanged(m_points);
        }
        return;
    }
    if (m_points.size() >= maximumPoints())
        return;
    const QPointF c = toNormalised(event->localPos());
    const int at = insertionIndex(c);
    if (at >= 0)
        m_points.insert(at, c);
    writePoints();
    if (at >= 0)
        emit valueChanged(m_points);
}

void QControlEffectPosition::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();

    painter.setPen(QPen(m_frameColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect());

    painter.setPen(QPen(m_frameColor, QKvlStyle::scaledValue(1), Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 1; i <= 3; ++i) {
        painter.drawLine(QPointF(i * (w / 4), 0), QPointF(i * (w / 4), h));
        painter.drawLine(QPointF(0, i * (h / 4)), QPointF(w, i * (h / 4)));
    }

    if (m_effect) {
        painter.setPen(QColor(146, 146, 146));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(m_effect->stepPath(w, h));
    }

    const double radius = QKvlStyle::scaledValue(4);
    painter.setPen(QColor(Qt::darkGray));
    for (int i = 0; i < m_points.size(); ++i) {
        QColor fill(Qt::darkGray);
        // Opacity falls with the order, 255, 205, 155 and so on; from the seventh point on it is 0
        // and just the outline shows.
        fill.setAlpha(qMax(255 - 50 * i, 0));
        painter.setBrush(fill);
        painter.drawEllipse(toWidget(m_points[i]), radius, radius);
    }
}
