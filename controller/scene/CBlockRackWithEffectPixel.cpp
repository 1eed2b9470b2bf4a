/*
 * Gives beam slots their colour by casting the rack's effect to CEffectColor and asking it for the
 * slot's pixel. The single lookup, the batch and the job returned by colorsAtAhead start from the
 * same cast; without a colour effect the lookups yield a default QKvlColor and the job is empty.
 */
#include "CBlockRackWithEffectPixel.h"

#include "CEffectColor.h"

#include <QPointer>

#include <algorithm>

CBlockRackWithEffectPixel::CBlockRackWithEffectPixel(CTimeLineBlockArchi *block, CEffect *effect)
    : CBlockRackWithEffect(block, effect)
{
}

CBlockRackWithEffectPixel::CBlockRackWithEffectPixel(const CBlockRackWithEffectPixel &other,
                                                     CTimeLineBlockArchi *block)
    : CBlockRackWithEffect(other, block)
{
}

QString CBlockRackWithEffectPixel::displayName() const
{
    return QStringLiteral("PIXEL FX");
}

QKvlColor CBlockRackWithEffectPixel::colorAt(int tick, CFixtureBeam *, int slot) const
{
    auto *colour = qobject_cast<CEffectColor *>(effect());
    if (!colour)
        return QKvlColor();
    return colour->getKvlColorAt(tick, slot, 0);
}

std::function<void()> CBlockRackWithEffectPixel::colorsAtAhead(int tick) const
{
    auto *colour = qobject_cast<CEffectColor *>(effect());
    if (!colour)
        return {};
    // The effect may go before the job runs.
    QPointer<CEffectColor> held(colour);
    // The job captures the guarded pointer and the tick but not the rack, so it does not depend on
    // the rack still existing.
    return [held, tick] {
        if (held)
            held->decodeRowsAt(tick);
    };
}

bool CBlockRackWithEffectPixel::colorsAt(int tick, const qint32 *beamSlots, int count, QKvlColor *out,
                                         quint8 *sameAsBefore) const
{
    auto *colour = qobject_cast<CEffectColor *>(effect());
    if (!colour) {
        if (sameAsBefore)
            std::fill(sameAsBefore, sameAsBefore + qMax(0, count), quint8(0));
        // Negative slots leave their output as it was: for slots 2, -1, 0 only out[0] and out[2]
        // are written.
        for (int k = 0; k < count; ++k) {
            if (beamSlots[k] >= 0)
                out[k] = QKvlColor();
        }
        return true;
    }
    colour->getKvlColorsAt(tick, beamSlots, count, out, sameAsBefore);
    return true;
}
