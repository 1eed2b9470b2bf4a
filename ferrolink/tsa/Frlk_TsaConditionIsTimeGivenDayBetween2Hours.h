#pragma once

#include "Frlk_TsaConditionTime.h"

// Condition "is time specific day between 2 hours" of a stand-alone show.
class Frlk_TsaConditionIsTimeGivenDayBetween2Hours : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 33;

    Frlk_TsaConditionIsTimeGivenDayBetween2Hours() : Frlk_TsaConditionTime(Type) {}
};
