#pragma once

#include "CFixtureAddr.h"

// A DMX address: channel 1-512 of a universe.
class CDmxAddr : public CFixtureAddr
{
public:
    // The not-patched address of this kind (address 0, universe 1).
    CDmxAddr();
    // The universe is taken as an 8-bit value, as the patch stores it.
    CDmxAddr(quint16 address, quint8 universe);
    CDmxAddr(const CDmxAddr &other) = default;
    // Copies all four fields of any address, kind included.
    CDmxAddr(const CFixtureAddr &other);
    CDmxAddr &operator=(const CDmxAddr &other) = default;
    CDmxAddr &operator=(const CFixtureAddr &other);
    ~CDmxAddr() override;

    // The address of a one-based absolute channel over 512-channel universes.
    explicit CDmxAddr(unsigned int channel);
    // Takes address number and universe and the DMX universe size; keeps the kind.
    void assign(const CFixtureAddr &other);

    static constexpr int ChannelsPerUniverse = 512;
    // The process-wide "not patched" value of this kind.
    static const CDmxAddr &noAddress();
};
