#pragma once

#include "CFixtureAddr.h"

// A DALI group address: group number + 1 on a bus of 16 groups.
class CDaliGroupAddr : public CFixtureAddr
{
public:
    // The not-patched address of this kind (address 0, universe 1).
    CDaliGroupAddr();
    // The universe is taken as an 8-bit value, as the patch stores it.
    CDaliGroupAddr(quint16 address, quint8 universe);
    CDaliGroupAddr(const CDaliGroupAddr &other) = default;
    // Copies all four fields of any address, kind included.
    CDaliGroupAddr(const CFixtureAddr &other);
    CDaliGroupAddr &operator=(const CDaliGroupAddr &other) = default;
    CDaliGroupAddr &operator=(const CFixtureAddr &other);
    ~CDaliGroupAddr() override;

    // "-" when not patched, else "bus:number" with the number counted from 0.
    QString toString() const override;

    static constexpr int ChannelsPerUniverse = 16;
    // The process-wide "not patched" value of this kind.
    static const CDaliGroupAddr &noAddress();
};
