#include "CStrobeEffect.h"

#include <algorithm>
#include <cmath>

CStrobeEffect::CStrobeEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CStrobeEffect::~CStrobeEffect()
{
    abortComputation();
}

float CStrobeEffect::rawLevel(const Input &in) const
{
    const float seconds = float(double(in.steps) / (1000.0 / double(CEffect::StepMilliseconds)));
    const float divisor = float(in.rate) * seconds;
    int period = divisor > 0.0f ? int(float(in.steps) / divisor) : 1;
    // The period of a valid rate is never 0; a damaged value must not divide by it.
    if (period < 1)
        period = 1;
    const int r = int(in.step % uint(period));
    const bool on = r == 0 || float(period) * (in.phase * 0.5f) > float(r);
    return on ? in.size * 0.5f : in.offset;
}
