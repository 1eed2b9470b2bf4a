#pragma once

#include "Frlk_TsaPatchIoEntry.h"

// One show channel that switches a relay port of the device.
class Frlk_TsaPatchIoEntryRelay : public Frlk_TsaPatchIoEntry
{
public:
    Frlk_TsaPatchIoEntryRelay(uint32_t channel, uint32_t port)
        : Frlk_TsaPatchIoEntry(Relay, channel, 0, 1, port, ModeOut)
    {
    }
};
