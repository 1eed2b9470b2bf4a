#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "is time every day between 2 hours" of a stand-alone show.
class Frlk_TsaConditionIsTimeEveryDayBetween2Hours : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 30;

    Frlk_TsaConditionIsTimeEveryDayBetween2Hours() : Frlk_TsaConditionTime(Type) {}
};
