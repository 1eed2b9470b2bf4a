#pragma once

#include "CEffectPosition.h"

// Position kind: a smooth curve through the points, traced forward in the
// first half of the cycle and backward in the second.
class CCurvePosEffect : public CEffectPosition
{
    Q_OBJECT

public:
    explicit CCurvePosEffect(const CEffectDescriptor &descriptor);
    ~CCurvePosEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;

    // A cubic Hermite spline through the points whose tangents are the
    // tension times the difference of the two neighbouring points.
    static QPainterPath buildCurvePath(const QList<QPointF> &points, qreal tension, int subdivisions);

protected:
    QPointF pointAt(int step, int steps, const QList<QPointF> &points) const override;
};
