/*
 * Lays the cycle out on 400 positions and alternates between high and low blocks.
 */
#include "CSquareEffect.h"

#include <algorithm>
#include <cmath>

CSquareEffect::CSquareEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CSquareEffect::~CSquareEffect()
{
    abortComputation();
}

float CSquareEffect::rawLevel(const Input &in) const
{
    const uint shift = in.steps > 0 ? in.step * 400u / in.steps : 0u;
    // Phase 0.25 starts the wave at position 300.
    const int u = int((400.0f - in.phase * 400.0f) + float(shift)) % 400;
    // Rate 4 gives blocks of 100: positions 0 to 99 high, 100 to 199 low.
    const int w = 400 / std::max(1, in.rate);
    const int k = int(float(u) / float(std::max(1, w)));
    return (k % 2) == 0 ? in.size + in.offset : in.offset;
}
