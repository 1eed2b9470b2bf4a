#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "is specific device button pressed" of a stand-alone show.
class Frlk_TsaConditionIsGivenDeviceButtonPressed : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 23;

    Frlk_TsaConditionIsGivenDeviceButtonPressed() : Frlk_TsaConditionButton(Type) {}
};
