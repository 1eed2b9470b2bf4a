#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "on specific device button stayed" of a stand-alone show.
class Frlk_TsaConditionOnGivenDeviceButtonStayed : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 22;

    Frlk_TsaConditionOnGivenDeviceButtonStayed() : Frlk_TsaConditionButton(Type) {}
};
