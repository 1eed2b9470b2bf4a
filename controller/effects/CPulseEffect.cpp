/*
 * Computes a sine level around offset + 0.5, scaled by a triangular envelope over the steps.
 */
#include "CPulseEffect.h"

#include <algorithm>
#include <cmath>

CPulseEffect::CPulseEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CPulseEffect::~CPulseEffect()
{
    abortComputation();
}

float CPulseEffect::rawLevel(const Input &in) const
{
    const double twoPi = 6.283185307179586;
    // Each unit of t adds 2 * rate full turns.
    const float angle = in.t * float(2.0 * double(in.rate) * twoPi) + float(-double(in.phase) * twoPi);
    const uint half = in.steps / 2;
    // The peak grows with the step count: 200 steps peak at 0.5, 400 at 1.0.
    const float envelope = in.step < half ? float(in.step) * 0.005f
                                          : float(half) * 0.005f - float(in.step - half) * 0.005f;
    return float(std::sin(double(angle)) * double(in.size * envelope) + double(in.offset) + 0.5);
}
