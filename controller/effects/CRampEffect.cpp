/*
 * Turns the curve's angle into a level that climbs linearly once per full turn.
 */
#include "CRampEffect.h"

#include <algorithm>
#include <cmath>

CRampEffect::CRampEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CRampEffect::~CRampEffect()
{
    abortComputation();
}

float CRampEffect::rawLevel(const Input &in) const
{
    const double g = double(in.angle) / 6.283185307179586;
    // Lies in [-0.5, 0.5): g = 0.75 gives -0.25.
    const float saw = float(g - std::floor(g + 0.5));
    return saw * in.size + in.offset + in.size - 0.5f;
}
