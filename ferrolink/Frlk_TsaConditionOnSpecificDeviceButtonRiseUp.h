#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "on specific device button rise up" of a stand-alone show.
class Frlk_TsaConditionOnSpecificDeviceButtonRiseUp : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 21;

    Frlk_TsaConditionOnSpecificDeviceButtonRiseUp() : Frlk_TsaConditionButton(Type) {}
};
