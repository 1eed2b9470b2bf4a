#pragma once

#include "Frlk_TsaPatchIoEntry.h"

// Show channels on a DMX port of the device (universe position from 0),
// as input (mode 0) or output (mode 1).
class Frlk_TsaPatchIoEntryDmx : public Frlk_TsaPatchIoEntry
{
public:
    Frlk_TsaPatchIoEntryDmx(uint32_t showStart, uint32_t deviceStart, uint32_t count, uint32_t universePosition,
                            int mode)
        : Frlk_TsaPatchIoEntry(Dmx, showStart, deviceStart, count, universePosition, mode)
    {
    }
};
