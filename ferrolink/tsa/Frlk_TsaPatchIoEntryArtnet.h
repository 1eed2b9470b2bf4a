#pragma once

#include "Frlk_TsaPatchIoEntry.h"

// Show channels sent to (or received from) an Art-Net node.
class Frlk_TsaPatchIoEntryArtnet : public Frlk_TsaPatchIoEntry
{
public:
    Frlk_TsaPatchIoEntryArtnet(uint32_t showStart, uint32_t deviceStart, uint32_t count, const Frlk_HostAddress &host,
                               uint16_t netUniverse, int mode)
        : Frlk_TsaPatchIoEntry(Artnet, showStart, deviceStart, count, netUniverse, mode, host)
    {
    }
};
