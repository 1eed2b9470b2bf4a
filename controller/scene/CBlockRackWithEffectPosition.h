#pragma once

#include "CBlockRackWithEffect.h"

class QEffectParameter;

// Rack code 4: the beams' pan/tilt follow a position effect, each slot
// trailing the previous one by the effect's "Phasing" share of the cycle;
// with "Symmetry" the upper half of the slots runs mirrored.
class CBlockRackWithEffectPosition : public CBlockRackWithEffect
{
public:
    CBlockRackWithEffectPosition(CTimeLineBlockArchi *block, CEffect *effect);
    CBlockRackWithEffectPosition(const CBlockRackWithEffectPosition &other, CTimeLineBlockArchi *block);

    QString displayName() const override;
    bool hasTargets() const override { return true; }
    int rackType() const override { return 4; }
    QPointF positionAt(int tick, int slot) const override;
    bool positionsAt(int tick, const qint32 *beamSlots, int count, QPointF *out) const override;

    // The effect's "Symmetry" switch (boolean parameter of id 3), or null.
    static QEffectParameter *symmetryParameterOf(const CEffect *effect);
    // Whether the mirrored half starts half a cycle away: every shape but
    // the points shape (kind 225), which mirrors over the whole cycle.
    static bool mirrorStartsAtHalfCycle(const CEffect *effect);
};
