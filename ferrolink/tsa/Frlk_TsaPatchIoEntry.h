#pragma once

#include "Frlk_HostAddress.h"

#include <cstdint>

// An entry of a show's patch table: where a run of show channels goes on
// the device (or comes from). The show owns it once added.
class Frlk_TsaPatchIoEntry
{
public:
    enum Kind : int { Dmx = 0, Artnet = 1, Sacn = 2, LedPixel = 3, Relay = 4 };
    // I/O modes.
    static constexpr int ModeIn = 0;
    static constexpr int ModeOut = 1;

    virtual ~Frlk_TsaPatchIoEntry();

    Kind getKind() const { return m_kind; }
    uint32_t getShowStart() const { return m_showStart; }
    uint32_t getDeviceStart() const { return m_deviceStart; }
    uint32_t getCount() const { return m_count; }
    int getIoMode() const { return m_mode; }
    // Universe position (DMX), net universe (Art-Net), sACN universe,
    // LED-pixel output or relay port.
    uint32_t getTarget() const { return m_target; }
    const Frlk_HostAddress &getHostAddress() const { return m_host; }

protected:
    Frlk_TsaPatchIoEntry(Kind kind, uint32_t showStart, uint32_t deviceStart, uint32_t count, uint32_t target,
                         int mode, const Frlk_HostAddress &host = Frlk_HostAddress())
        : m_kind(kind), m_showStart(showStart), m_deviceStart(deviceStart), m_count(count), m_target(target),
          m_mode(mode), m_host(host)
    {
    }

private:
    Kind m_kind;
    uint32_t m_showStart;
    uint32_t m_deviceStart;
    uint32_t m_count;
    uint32_t m_target;
    int m_mode;
    Frlk_HostAddress m_host;
};
