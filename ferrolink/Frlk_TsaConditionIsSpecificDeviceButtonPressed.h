#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "is specific device button pressed" of a stand-alone show.
class Frlk_TsaConditionIsSpecificDeviceButtonPressed : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 23;

    Frlk_TsaConditionIsSpecificDeviceButtonPressed() : Frlk_TsaConditionButton(Type) {}
};
