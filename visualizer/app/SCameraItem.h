#pragma once

#include "CCamera.h"

#include <QString>

// One stop of a camera tour: where the camera stands, how long the fade into
// it takes and how long it holds there (both in 40 ms ticks).
struct SCameraItem
{
    QString name;
    SCameraState state;
    int holdTicks = 25;
    int fadeTicks = 25;
};
