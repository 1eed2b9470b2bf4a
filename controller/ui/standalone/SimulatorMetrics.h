#pragma once

#include "QKvlStyle.h"

// A length of the simulator's widgets in style units, in pixels.
inline int simulatorUnits(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
