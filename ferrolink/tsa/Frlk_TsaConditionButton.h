#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on the device's own buttons.
class Frlk_TsaConditionButton : public Frlk_TsaCondition
{
public:
    // Buttons of the device (0-based); several may be added.
    void addTsaButtonIndex(uint16_t index) { appendToList("buttons", index); }

protected:
    Frlk_TsaConditionButton(int type) : Frlk_TsaCondition(type, nullptr) {}
};
