#pragma once

#include "CEffectPosition.h"

// Position kind: jumps from point to point, each held for an equal share of the cycle.
class CPointsPosEffect : public CEffectPosition
{
    Q_OBJECT

public:
    explicit CPointsPosEffect(const CEffectDescriptor &descriptor);
    ~CPointsPosEffect() override;
    bool interpolatesFrames() const override;
    bool mirrorStartsAtHalfCycle() const override;

protected:
    QPointF pointAt(int step, int steps, const QList<QPointF> &points) const override;
};
