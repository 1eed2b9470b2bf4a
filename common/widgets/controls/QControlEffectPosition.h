#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

#include "QControlParameter.h"

class IEffectPath;

// Editor of the points of a position effect: a square over a quarter grid
// and the effect's path, in which points are dragged, added (double-click
// near the path or between two points) and removed (double-click on one).
// Points run from (0, 0) at the bottom left to (1, 1) at the top right.
// Every change is written into the parameter, notifying.
class QControlEffectPosition : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlEffectPosition(QWidget *parent = nullptr);
    ~QControlEffectPosition() override;

    // The effect (not owned, may be null) and the limits of the point count.
    void setEffect(IEffectPath *effect, int minimumPoints, int maximumPoints);
    // Shows a copy of the points; writes nothing.
    void setPoints(const QList<QPointF> &points);
    QList<QPointF> points() const { return m_points; }
    IEffectPath *effect() const { return m_effect; }
    // The limits in effect: those of setEffect, before it the parameter's,
    // and without either the current count (nothing added or removed).
    int minimumPoints() const;
    int maximumPoints() const;
    QColor frameColor() const { return m_frameColor; }

    // Widget position of a normalised point and back (pulled onto the edges).
    QPointF toWidget(const QPointF &point) const;
    QPointF toNormalised(const QPointF &position) const;
    // Index of the first point closer than 0.05 to the position, or -1.
    int hitTest(const QPointF &position) const;

signals:
    // The points after a finished edit (a drag's release, a double-click
    // that changed the list).
    void valueChanged(QList<QPointF> lPoints);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void writePoints();
    // Where a double-click at c inserts a point, or -1.
    int insertionIndex(const QPointF &c) const;

    QColor m_frameColor;
    QList<QPointF> m_points;
    IEffectPath *m_effect = nullptr;
    bool m_limitsSet = false;
    int m_minimumPoints = 0;
    int m_maximumPoints = 0;
    int m_pressedPoint = -1;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    bool m_dragging = false;
    bool m_dragChanged = false;
};
