#pragma once

#include "CBlockRackWithEffect.h"

// Rack code 2: a colour effect spread over the rack's beam slots, one pixel
// of a strip per slot; beams sharing a slot share the pixel.
class CBlockRackWithEffectPixel : public CBlockRackWithEffect
{
public:
    CBlockRackWithEffectPixel(CTimeLineBlockArchi *block, CEffect *effect);
    CBlockRackWithEffectPixel(const CBlockRackWithEffectPixel &other, CTimeLineBlockArchi *block);

    QString displayName() const override;
    bool hasTargets() const override { return true; }
    int rackType() const override { return 2; }
    QKvlColor colorAt(int tick, CFixtureBeam *beam, int slot) const override;
    bool colorsAt(int tick, const qint32 *beamSlots, int count, QKvlColor *out,
                  quint8 *sameAsBefore) const override;
    // The effect's rows for tick decoded (CEffectColor::decodeRowsAt).
    std::function<void()> colorsAtAhead(int tick) const override;
};
