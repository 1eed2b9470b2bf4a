/*
 * Turns the curve's angle into a level that sinks linearly once per full turn.
 */
#include "CRampInvEffect.h"

#include <algorithm>
#include <cmath>

CRampInvEffect::CRampInvEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CRampInvEffect::~CRampInvEffect()
{
    abortComputation();
}

float CRampInvEffect::rawLevel(const Input &in) const
{
    const double g = double(in.angle) / 6.283185307179586;
    // Lies in [-0.5, 0.5) and is subtracted below, hence the fall.
    const float saw = float(g - std::floor(g + 0.5));
    return in.offset - saw * in.size + in.size - 0.5f;
}
