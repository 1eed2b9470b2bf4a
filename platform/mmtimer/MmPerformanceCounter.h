#pragma once

#include <cstdint>

// High-resolution counter of the performance probes: ticks of the monotonic
// clock and their frequency (ticks per second).
class MmPerformanceCounter
{
public:
    static int64_t counter();
    static int64_t frequency();
    // Milliseconds between two counter values.
    static double elapsedMs(int64_t from, int64_t to);

private:
    MmPerformanceCounter() = delete;
};
