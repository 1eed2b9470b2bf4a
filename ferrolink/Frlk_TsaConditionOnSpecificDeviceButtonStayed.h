#pragma once

#include "Frlk_TsaConditionButton.h"

// Condition "on specific device button stayed" of a stand-alone show.
class Frlk_TsaConditionOnSpecificDeviceButtonStayed : public Frlk_TsaConditionButton
{
public:
    static constexpr int Type = 22;

    Frlk_TsaConditionOnSpecificDeviceButtonStayed() : Frlk_TsaConditionButton(Type) {}
};
