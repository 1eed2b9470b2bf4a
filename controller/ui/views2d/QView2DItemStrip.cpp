/*
 * Draws a fixture's beams along a smooth curve through its bend points and lets those points be
 * dragged, added and removed. The points are relative to pos_, and updateBounds derives the curve,
 * the beam places and the bounds from them, so it has to follow any change of the points. Hovering
 * finds the point that a press and drag then work on. The mouse handlers change only the item's
 * own points, not the fixture.
 */
#include "QView2DItemStrip.h"

#include "CFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

QView2DItemStrip::QView2DItemStrip(CFixture *fixture, QView2DWidget *widget)
    : QView2DItemFixture(fixture, widget)
{
    points = fixture ? fixture->getControlPoints() : QVector<QPointF>();
    // Without two stored points the strip runs between the centres of its first and last beam, and
    // without beams both points are zero. The double click relies on there being at least two.
    if (points.size() < 2 && !childItems.isEmpty())
        points = {childItems.first()->rect().translated(childItems.first()->localPosition()).center(),
                  childItems.last()->rect().translated(childItems.last()->localPosition()).center()};
    if (points.size() < 2)
        points = {QPointF(0, 0), QPointF(0, 0)};
    dragging = false;
    updateBounds();
    // The strip is drawn from the top left corner of its curve: the fixture
    // keeps the points as the plan lays them out, so that what the plan
    // shows and what a move or an undo restores agree. Later changes of the
    // points reach the fixture only through the plan's undo command.
    if (fixture && fixture->getControlPoints() != points)
        fixture->setControlPoints(points);
}

// Draws each stretch as a cubic Hermite curve in 16 straight steps. The slope at a point is half
// the way between its neighbours, with the end points repeated where one is missing. From (0, 0)
// to (100, 0) both slopes are (50, 0) and the middle falls on (50, 0).
QPainterPath QView2DItemStrip::splineThrough(const QVector<QPointF> &pts)
{
    QPainterPath path;
    const int n = pts.size();
    if (n == 0)
        return path;
    path.moveTo(pts.first());
    auto at = [&pts, n](int k) { return pts.at(qBound(0, k, n - 1)); };
    for (int k = 0; k + 1 < n; ++k) {
        const QPointF p0 = at(k);
        const QPointF p1 = at(k + 1);
        const QPointF m0 = 0.5 * (at(k + 1) - at(k - 1));
        const QPointF m1 = 0.5 * (at(k + 2) - at(k));
        for (int j = 0; j <= 16; ++j) {
            const double t = j / 16.0;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const QPointF h = (2 * t3 - 3 * t2 + 1) * p0 + (3 * t2 - 2 * t3) * p1 + (t3 - 2 * t2 + t) * m0
                              + (t3 - t2) * m1;
            path.lineTo(h);
        }
    }
    return path;
}

void QView2DItemStrip::setPosition(const QPoint &p)
{
    pos_ = p;
    updateBounds();
}

// Moves pos_ to the curve's top left corner and shifts the points the opposite way, so the strip
// stays put on the plan. With pos_ at (100, 100) and points (-20, 10) and (80, 40), pos_ becomes
// (80, 110) and the points (0, 0) and (100, 30).
void QView2DItemStrip::updateBounds()
{
    curve = splineThrough(points);
    const QPainterPath planCurve = curve.translated(pos_);
    const QPoint old = pos_;
    pos_ = planCurve.boundingRect().topLeft().toPoint();
    const int m = childItems.size();
    for (int i = 0; i < m; ++i) {
        QView2DItem *beam = childItems.at(i);
        // Three beams sit at 0, 0.5 and 1 of the curve's length; a single one sits at the start.
        const qreal fraction = m > 1 ? (i == m - 1 ? 1.0 : qreal(i) / (m - 1)) : 0.0;
        const QPointF at = planCurve.pointAtPercent(planCurve.length() > 0 ? planCurve.percentAtLength(planCurve.length() * fraction) : 0);
        const QPointF centre = beam->rect().center();
        beam->setPosition((at - centre - QPointF(pos_)).toPoint());
    }
    rect_ = QRectF(0, 0, 0, 0);
    for (QView2DItem *beam : qAsConst(childItems))
        rect_ = rect_.united(beam->rect().translated(beam->localPosition()));
    outline = QPainterPath();
    outline.addRect(rect_);
    const QPointF shift(old - pos_);
    for (QPointF &p : points)
        p += shift;
    curve.translate(shift);
}

// Fewer than two points are ignored. The curve and the beams follow only at the next updateBounds,
// for example through setPosition.
void QView2DItemStrip::setBendPoints(const QVector<QPointF> &all)
{
    if (all.size() >= 2)
        points = all;
}

QTransform QView2DItemStrip::stripTransform() const
{
    const QPointF c = boundingRect().toAlignedRect().center();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angle);
    t.translate(-c.x(), -c.y());
    return t * widget_->viewTransform();
}

void QView2DItemStrip::draw(QPainter *painter)
{
    painter->save();
    painter->setOpacity(enabled || widget_->isPlaying() ? 1.0 : 0.3);
    painter->setRenderHint(QPainter::Antialiasing);
    applyItemTransform(painter);
    const double s = widget_->scale();
    if (widget_->toolsMode() == QView2DWidget::ModeBuilder && isSelected()) {
        painter->strokePath(curve, QPen(selectedColor, 2));
        drawBeams(painter);
        QColor fill = selectedColor;
        fill.setAlphaF(0.6);
        painter->setPen(selectedColor);
        painter->setBrush(fill);
        // Below scale 1 the radius grows to keep its size on screen: at 0.5 it doubles. Above 1
        // the points grow with the view.
        const double r = pointRadius / qMin(1.0, s);
        for (const QPointF &p : qAsConst(points))
            painter->drawEllipse(p, r, r);
    } else if (widget_->isPlaying()) {
        drawBeams(painter);
    } else {
        painter->strokePath(curve, QPen(normalColor, 1));
        drawBeams(painter);
    }
    painter->restore();
}

void QView2DItemStrip::mousePressEvent(QMouseEvent *event)
{
    if (!isSelected())
        return;
    if (hoveredPoint != -1)
        event->accept();
    pressPos = event->pos();
}

void QView2DItemStrip::mouseMoveEvent(QMouseEvent *event)
{
    const QTransform t = stripTransform();
    if (event->buttons() != Qt::LeftButton) {
        hoveredPoint = -1;
        for (int i = 0; i < points.size(); ++i) {
            const QPointF centre = t.map(QPointF(pos_) + points.at(i));
            const QPointF d = QPointF(event->pos()) - centre;
            if (d.x() * d.x() + d.y() * d.y() <= pointRadius * pointRadius) {
                hoveredPoint = i;
                break;
            }
        }
        if (hoveredPoint != -1) {
            widget_->setCursor(Qt::PointingHandCursor);
            event->accept();
        }
        return;
    }
    if ((event->pos() - pressPos).manhattanLength() >= 1)
        dragging = true;
    if (!dragging || hoveredPoint < 0 || hoveredPoint >= points.size())
        return;
    // The pointer goes back through view and turn to a plan point, then relative to pos_.
    // updateBounds has to come after this, since it moves pos_.
    points[hoveredPoint] = t.inverted().map(QPointF(event->pos())) - QPointF(pos_);
    widget_->setCursor(Qt::PointingHandCursor);
    updateBounds();
    event->accept();
}

void QView2DItemStrip::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    if (hoveredPoint >= 0)
        event->accept();
    hoveredPoint = -1;
}

void QView2DItemStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = mapFromView(event->pos());
    const int n = points.size();
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF d = QPointF(pos_) + points.at(i) - p;
        const double dist = std::sqrt(d.x() * d.x() + d.y() * d.y());
        if (nearest == -1 || dist < best) {
            nearest = i;
            best = dist;
            // At least two points remain. The reach grows with their number: with 3 points a click
            // within 24 units removes one.
            if (dist < 8.0 * n && n > 2) {
                points.removeAt(i);
                updateBounds();
                event->accept();
                return;
            }
        }
    }
    const QPointF local = p - QPointF(pos_);
    // A new point goes after the nearest one, or before it if that is the last, so the ends of the
    // strip stay its ends.
    if (nearest == n - 1)
        points.insert(n - 1, local);
    else
        points.insert(nearest + 1, local);
    updateBounds();
    event->accept();
}
