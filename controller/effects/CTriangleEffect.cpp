/*
 * Computes a triangle wave between -1 and 1, scaled and shifted like the other curves.
 */
#include "CTriangleEffect.h"

#include <algorithm>
#include <cmath>

CTriangleEffect::CTriangleEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
}

CTriangleEffect::~CTriangleEffect()
{
    abortComputation();
}

float CTriangleEffect::rawLevel(const Input &in) const
{
    const double pi = 3.141592653589793;
    const double a = double(in.angle);
    const double q = a / pi;
    // The sign flips on every half wave: at angle pi / 2, sign is 1 and m is 1, giving tri = -1
    // and a level equal to the offset.
    const double sign = std::pow(-1.0, std::floor(q - 0.5));
    const double m = std::floor(q + 0.5);
    const float tri = float(sign * (a - m * pi) * (2.0 / pi));
    const float h = in.size * 0.5f;
    return tri * h + in.offset + h;
}
