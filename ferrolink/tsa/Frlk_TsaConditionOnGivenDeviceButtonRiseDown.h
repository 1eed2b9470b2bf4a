#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "on specific device button rise down" of a stand-alone show.
class Frlk_TsaConditionOnGivenDeviceButtonRiseDown : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 20;

    Frlk_TsaConditionOnGivenDeviceButtonRiseDown() : Frlk_TsaConditionButton(Type) {}
};
