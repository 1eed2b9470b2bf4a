#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "on time every day between 2 hours repeatedly" of a stand-alone show.
class Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 28;

    Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly() : Frlk_TsaConditionTime(Type) {}
};
