#pragma once

#include "QView2DItemFixture.h"

#include <QVector>

// An LED strip on the plan (kind 2): a fixture item whose beams are spread
// evenly along a smooth curve through bend points that the user drags, adds
// (double click away from the points) and removes (double click on one).
class QView2DItemStrip : public QView2DItemFixture
{
public:
    QView2DItemStrip(CFixture *fixture, QView2DWidget *widget);

    int type() const override { return KindStrip; }
    void setPosition(const QPoint &p) override;
    void updateBounds() override;
    void draw(QPainter *painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // The bend points, relative to the item's position. The model's
    // control points change only through the plan's undo command, made
    // when a gesture ends; until then the item holds the points it shows.
    const QVector<QPointF> &bendPoints() const { return points; }
    void setBendPoint(int index, const QPointF &p) { points[index] = p; }
    // The whole vector (a point added or removed by an undo); fewer than
    // two are not taken. Call updateBounds (or setPosition) after it.
    void setBendPoints(const QVector<QPointF> &all);
    QPainterPath curvePath() const { return curve; }
    int hoveredBendPoint() const { return hoveredPoint; }

    // The cardinal spline (tension 0.5, 16 steps per span) through points.
    static QPainterPath splineThrough(const QVector<QPointF> &points);

private:
    QTransform stripTransform() const;

    QVector<QPointF> points;
    QPainterPath curve;
    int hoveredPoint = -1;
    QPoint pressPos;
    bool dragging = false;
    quint8 pointRadius = 6;
};
