#pragma once

#include "Frlk_TsaPatchIoEntry.h"

// Show channels on an LED-pixel output of the device.
class Frlk_TsaPatchIoEntryLedPixel : public Frlk_TsaPatchIoEntry
{
public:
    Frlk_TsaPatchIoEntryLedPixel(uint32_t showStart, uint32_t deviceStart, uint32_t count, uint32_t output)
        : Frlk_TsaPatchIoEntry(LedPixel, showStart, deviceStart, count, output, ModeOut)
    {
    }
};
