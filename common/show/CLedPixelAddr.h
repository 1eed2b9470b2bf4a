#pragma once

#include "CFixtureAddr.h"

// An LED-pixel address: channel 1-1536 of an SPI bus.
class CLedPixelAddr : public CFixtureAddr
{
public:
    // The not-patched address of this kind (address 0, universe 1).
    CLedPixelAddr();
    // The universe is taken as an 8-bit value, as the patch stores it.
    CLedPixelAddr(quint16 address, quint8 universe);
    CLedPixelAddr(const CLedPixelAddr &other) = default;
    // Copies all four fields of any address, kind included.
    CLedPixelAddr(const CFixtureAddr &other);
    CLedPixelAddr &operator=(const CLedPixelAddr &other) = default;
    CLedPixelAddr &operator=(const CFixtureAddr &other);
    ~CLedPixelAddr() override;

    static constexpr int ChannelsPerUniverse = 1536;
    // The process-wide "not patched" value of this kind.
    static const CLedPixelAddr &noAddress();
};
