#pragma once

// How much of each kind a project file may bring into the stand-alone
// model. What lies beyond is left out with a log line; the counts are far
// above what any device model holds, so only a damaged file reaches them.
struct CSAModelLimits
{
    static constexpr int MaxConfigs = 64;
    static constexpr int MaxDevices = 256;
    static constexpr int MaxFollowers = 256;
    // Universes (ports) of one device.
    static constexpr int MaxUniverses = 100;
    static constexpr int MaxPages = 256;
    static constexpr int MaxEntries = 4096;
    static constexpr int MaxTimeTriggers = 256;
    static constexpr int MaxTriggers = 4096;
    static constexpr int MaxVariables = 4096;
    static constexpr int MaxTouchPages = 256;
    static constexpr int MaxTouchControls = 1024;
    // Loops of one scene entry (the panel offers 1 to 99).
    static constexpr int MaxLoops = 9999;
};
