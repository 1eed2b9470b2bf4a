#pragma once

#include "CFixtureAddr.h"

// A DALI gear address: short address + 1 on a bus of 64 gears.
class CDaliAddr : public CFixtureAddr
{
public:
    // The not-patched address of this kind (address 0, universe 1).
    CDaliAddr();
    // The universe is taken as an 8-bit value, as the patch stores it.
    CDaliAddr(quint16 address, quint8 universe);
    CDaliAddr(const CDaliAddr &other) = default;
    // Copies all four fields of any address, kind included.
    CDaliAddr(const CFixtureAddr &other);
    CDaliAddr &operator=(const CDaliAddr &other) = default;
    CDaliAddr &operator=(const CFixtureAddr &other);
    ~CDaliAddr() override;

    // "-" when not patched, else "bus:number" with the number counted from 0.
    QString toString() const override;

    static constexpr int ChannelsPerUniverse = 64;
    // The process-wide "not patched" value of this kind.
    static const CDaliAddr &noAddress();
};
