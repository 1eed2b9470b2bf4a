#pragma once

#include "CEffectPosition.h"

// Position kind: runs along the closed polygon of the points.
class CPolygonPosEffect : public CEffectPosition
{
    Q_OBJECT

public:
    explicit CPolygonPosEffect(const CEffectDescriptor &descriptor);
    ~CPolygonPosEffect() override;

protected:
    QPointF pointAt(int step, int steps, const QList<QPointF> &points) const override;
};
