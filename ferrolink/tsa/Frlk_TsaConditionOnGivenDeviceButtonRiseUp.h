#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "on specific device button rise up" of a stand-alone show.
class Frlk_TsaConditionOnGivenDeviceButtonRiseUp : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 21;

    Frlk_TsaConditionOnGivenDeviceButtonRiseUp() : Frlk_TsaConditionButton(Type) {}
};
