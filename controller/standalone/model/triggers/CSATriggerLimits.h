#pragma once

// How much of each kind one rule may bring in from a project file. What lies
// beyond is left out with a log line naming the device; the counts are far
// above what any device evaluates, so only a damaged file reaches them.
struct CSATriggerLimits
{
    static constexpr int MaxConditions = 256;
    static constexpr int MaxActions = 256;
    // DALI commands of one DALI action of a rule.
    static constexpr int MaxDaliCommands = 64;
    // Names, value texts, messages, packet texts and addresses.
    static constexpr int MaxTextLength = 4096;
    // Ports a port pattern represents.
    static constexpr int MaxPorts = 16;
    // Characters of a port text, whatever port count a device claims.
    static constexpr int MaxPortTextLength = 256;
};
