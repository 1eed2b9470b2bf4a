#pragma once

#include "CEffectPosition.h"

// Position kind: the points joined by circular arcs into a closed loop; two
// points make the full circle whose diameter joins them.
class CCirclePosEffect : public CEffectPosition
{
    Q_OBJECT

public:
    explicit CCirclePosEffect(const CEffectDescriptor &descriptor);
    ~CCirclePosEffect() override;

    bool interpolatesFrames() const override;

    // Radius of the circle through three points, signed by the turn from A
    // over B to C (positive counter-clockwise, y upwards); 0 when A and B
    // coincide or the points are collinear.
    static qreal signedCircumradius(const QPointF &a, const QPointF &b, const QPointF &c);

protected:
    QPointF pointAt(int step, int steps, const QList<QPointF> &points) const override;
};
