#pragma once

// Linear mapping of x from [inMin, inMax] onto [outMin, outMax], unclamped.
// The kit's pickers use it for every conversion between pixels, angles and
// values. Callers never pass equal input bounds.
inline double kvlMapValue(double x, double inMin, double inMax, double outMin, double outMax)
{
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}
