#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace ferrolink {
namespace sim {

// One thing a simulated device received, with the time it arrived.
struct SimRecord
{
    enum Kind {
        Frame,      // a DMX frame on `universe`, in `data`
        Completion, // the end-of-frame call, with its `timeoutMs`
        Sync,       // a sync packet after frames
        IoPort,     // an output or relay `port` set to `value`
        LedConfig,  // an LED-pixel output `port` configured: driver in `universe`,
                    // channel count in `timeoutMs`
        LedFrame    // LED-pixel values for output `port`, in `data`
    };

    Kind kind = Frame;
    std::chrono::steady_clock::time_point time;
    int universe = -1;
    int port = -1;
    bool value = false;
    uint32_t timeoutMs = 0;
    std::vector<uint8_t> data;
};

} // namespace sim
} // namespace ferrolink
