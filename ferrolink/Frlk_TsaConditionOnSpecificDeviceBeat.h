#pragma once

#include "Frlk_TsaCondition.h"

// Condition "on specific device beat" of a stand-alone show.
class Frlk_TsaConditionOnSpecificDeviceBeat : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 19;

    Frlk_TsaConditionOnSpecificDeviceBeat() : Frlk_TsaCondition(Type, nullptr) {}
};
