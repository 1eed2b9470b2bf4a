/*
 * Returns tan(angle) scaled by half the size and centred on the offset plus that half, so angle 0
 * gives the middle level.
 */
#include "CTangeantEffect.h"

#include <algorithm>
#include <cmath>

CTangeantEffect::CTangeantEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CTangeantEffect::~CTangeantEffect()
{
    abortComputation();
}

float CTangeantEffect::rawLevel(const Input &in) const
{
    const float h = in.size * 0.5f;
    return float(std::tan(double(in.angle)) * double(h) + double(in.offset) + double(h));
}
