#pragma once

#include "CEffectPosition.h"

// Position kind: runs through the points and back again.
class CLinePosEffect : public CEffectPosition
{
    Q_OBJECT

public:
    explicit CLinePosEffect(const CEffectDescriptor &descriptor);
    ~CLinePosEffect() override;

protected:
    QPointF pointAt(int step, int steps, const QList<QPointF> &points) const override;
};
