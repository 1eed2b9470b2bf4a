#pragma once

#include <cstdint>

// Where a DALI command goes: address type and address byte. Types: 1 short
// address (0-63), 2 group (0-15), 4 broadcast (address 0), 5 special
// commands (address kept), 0 with 255 for targets of no bus address.
struct Frlk_DaliDestination
{
    enum Type : uint8_t { None = 0, ShortAddress = 1, Group = 2, BroadcastUnaddressed = 3, Broadcast = 4, Special = 5 };

    uint8_t type = None;
    uint8_t address = 255;

    Frlk_DaliDestination() = default;
    Frlk_DaliDestination(uint8_t destinationType, uint8_t destinationAddress)
        : type(destinationType), address(destinationAddress)
    {
    }

    bool operator==(const Frlk_DaliDestination &other) const
    {
        return type == other.type && address == other.address;
    }
    bool operator!=(const Frlk_DaliDestination &other) const { return !(*this == other); }
};
