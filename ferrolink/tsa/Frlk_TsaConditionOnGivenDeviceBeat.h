#pragma once

#include "Frlk_TsaCondition.h"

// Condition "on specific device beat" of a stand-alone show.
class Frlk_TsaConditionOnGivenDeviceBeat : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 19;

    Frlk_TsaConditionOnGivenDeviceBeat() : Frlk_TsaCondition(Type, nullptr) {}
};
