#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Conversions of the value types that hold results at the ends of the int
// range instead of wrapping into the opposite sign.
namespace KvlNumeric {

inline int clampToInt(qint64 v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Truncates toward zero; NaN gives 0.
inline int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace KvlNumeric
