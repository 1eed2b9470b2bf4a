#pragma once

#include "CShow.h"

#include <QtGlobal>

// The bounds every patch operation keeps: universes and buses a show may
// have, and what one of them holds.
namespace PatchLimits {

constexpr int MaxUniverses = 100;
constexpr int MaxBuses = 100;
constexpr int DmxChannels = 512;
constexpr int DaliGears = 64;
constexpr int DaliGroups = 16;
constexpr int LedPixelChannels = 1536;

// The highest DMX universe a fixture may be placed in: the program's limit,
// never above 100.
inline int universeLimit()
{
    return qBound(1, int(CShow::maxUniverse), MaxUniverses);
}

} // namespace PatchLimits
