#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on the device's input ports.
class Frlk_TsaConditionPort : public Frlk_TsaCondition
{
public:
    // Port bits to watch (bit n: port n) and the bits that must match.
    void setPort(uint16_t port) { setInt("port", port); }
    void setMask(uint16_t mask) { setInt("mask", mask); }
    uint16_t getPort() const { return uint16_t(getInt("port")); }
    uint16_t getMask() const { return uint16_t(getInt("mask")); }

protected:
    Frlk_TsaConditionPort(int type) : Frlk_TsaCondition(type, nullptr) {}
};
