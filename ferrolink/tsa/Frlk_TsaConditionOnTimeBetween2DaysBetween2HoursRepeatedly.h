#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "on time between 2 days between 2 hours repeatedly" of a stand-alone show.
class Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 34;

    Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly() : Frlk_TsaConditionTime(Type) {}
};
