#pragma once

#include <cstdint>

// Where one show channel of a device show takes its value in a scene's
// precomputed step: the universe and address (both 1-based) of the DMX or
// LED-pixel buffers, and the show channel number the value goes to.
struct sShowChannelSource
{
    bool ledPixel = false;
    int universe = 0;
    int address = 0;
    uint32_t showChannel = 0;
};
