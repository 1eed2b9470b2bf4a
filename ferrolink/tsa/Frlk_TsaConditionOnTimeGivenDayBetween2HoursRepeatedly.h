#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "on time specific day between 2 hours repeatedly" of a stand-alone show.
class Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 31;

    Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly() : Frlk_TsaConditionTime(Type) {}
};
