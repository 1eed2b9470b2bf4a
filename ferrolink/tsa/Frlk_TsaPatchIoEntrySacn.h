#pragma once

#include "Frlk_TsaPatchIoEntry.h"

#include <cstdint>

// Show channels sent as sACN (E1.31) to a host.
class Frlk_TsaPatchIoEntrySacn : public Frlk_TsaPatchIoEntry
{
public:
    // Universe 1-63999, UDP port, priority 0-200, then the sync universe
    // (0: none) and the I/O mode (1: out).
    struct SacnUniverseAddress
    {
        uint16_t universe = 1;
        uint16_t port = 5568;
        uint8_t priority = 100;
        uint16_t syncUniverse = 0;
        int mode = 1;
    };

    Frlk_TsaPatchIoEntrySacn(uint32_t showStart, uint32_t deviceStart, uint32_t count, const Frlk_HostAddress &host,
                             const SacnUniverseAddress &address)
        : Frlk_TsaPatchIoEntry(Sacn, showStart, deviceStart, count, address.universe, address.mode, host),
          m_address(address)
    {
    }

    const SacnUniverseAddress &getSacnAddress() const { return m_address; }

private:
    SacnUniverseAddress m_address;
};
