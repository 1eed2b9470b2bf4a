#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "is time between 2 days between 2 hours" of a stand-alone show.
class Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 36;

    Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours() : Frlk_TsaConditionTime(Type) {}
};
