#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "on time every day at specific hour" of a stand-alone show.
class Frlk_TsaConditionOnTimeEveryDayAtGivenHour : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 29;

    Frlk_TsaConditionOnTimeEveryDayAtGivenHour() : Frlk_TsaConditionTime(Type) {}
};
