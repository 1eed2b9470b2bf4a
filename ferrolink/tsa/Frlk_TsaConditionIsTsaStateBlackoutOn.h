#pragma once

#include "Frlk_TsaCondition.h"

// Condition "is tsa state blackout on" of a stand-alone show.
class Frlk_TsaConditionIsTsaStateBlackoutOn : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 18;

    Frlk_TsaConditionIsTsaStateBlackoutOn() : Frlk_TsaCondition(Type, nullptr) {}
};
