/*
 * Maps the sine of the angle to levels from offset to offset + size.
 */
#include "CSinusEffect.h"

#include <algorithm>
#include <cmath>

CSinusEffect::CSinusEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CSinusEffect::~CSinusEffect()
{
    abortComputation();
}

float CSinusEffect::rawLevel(const Input &in) const
{
    // Half the size is both amplitude and lift.
    const float h = in.size * 0.5f;
    return float(std::sin(double(in.angle)) * double(h) + double(in.offset) + double(h));
}
