/*
 * Cubes the sine of the angle and shifts it to run from offset to offset + size.
 */
#include "CSinus3Effect.h"

#include <algorithm>
#include <cmath>

CSinus3Effect::CSinus3Effect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CSinus3Effect::~CSinus3Effect()
{
    abortComputation();
}

float CSinus3Effect::rawLevel(const Input &in) const
{
    const float h = in.size * 0.5f;
    // An odd power keeps the sign.
    const float cube = float(std::pow(std::sin(double(in.angle)), 3.0));
    return cube * h + in.offset + h;
}
