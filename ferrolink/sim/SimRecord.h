#pragma once

#include <chrono>
#include <cstdint>
#include <string>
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
        LedFrame,   // LED-pixel values for output `port`, in `data`
        DaliAction, // the commands of a DALI action sent on DALI `universe`,
                    // 8 bytes each in `data` (see daliCommandBytes)
        // Stand-alone controllers (SimStandAlone):
        FileWrite,     // a file of the memory written: path in `text`, bytes in `data`
        Format,        // the memory formatted
        MemoryTest,    // the memory test started ("start") or stopped ("stop")
        SettingWrite,  // "name=value" set, or "store"
        ClockWrite,    // the clock set to `text` ("YYYY-MM-DD hh:mm:ss")
        LocationWrite, // the location set: "zone latitude longitude"
        FirmwareUpdate // an update ran: "ok" or "failed"
    };

    Kind kind = Frame;
    std::chrono::steady_clock::time_point time;
    int universe = -1;
    int port = -1;
    bool value = false;
    uint32_t timeoutMs = 0;
    std::vector<uint8_t> data;
    std::string text;
    // The thread that handed it over had an alternate signal stack (what a
    // crash handler gives the threads it covers). Noted for IoPort,
    // LedConfig and DaliAction records; false in the output stream's.
    bool senderHadSignalStack = false;

    // One DALI command as a DaliAction record holds it: destination type,
    // destination address, command id (16 bits, low byte first), value
    // (32 bits, low byte first).
    static constexpr size_t daliCommandBytes = 8;
    size_t daliCommandCount() const { return kind == DaliAction ? data.size() / daliCommandBytes : 0; }
    int daliCommandId(size_t i) const
    {
        return data[i * daliCommandBytes + 2] | (data[i * daliCommandBytes + 3] << 8);
    }
    int daliDestinationType(size_t i) const { return data[i * daliCommandBytes]; }
    int daliDestinationAddress(size_t i) const { return data[i * daliCommandBytes + 1]; }
    int32_t daliValue(size_t i) const
    {
        const uint8_t *b = &data[i * daliCommandBytes + 4];
        return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
    }
};

} // namespace sim
} // namespace ferrolink
