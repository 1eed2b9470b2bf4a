/*
 * Reads the monotonic clock in nanoseconds, so setting the system time does not disturb measured
 * intervals.
 */
#include "MmPerformanceCounter.h"

#include <time.h>

int64_t MmPerformanceCounter::counter()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

int64_t MmPerformanceCounter::frequency()
{
    return 1000000000LL;
}

double MmPerformanceCounter::elapsedMs(int64_t from, int64_t to)
{
    // 2500000 ticks give 2.5 ms.
    return double(to - from) * 1000.0 / double(frequency());
}
