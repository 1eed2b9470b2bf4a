#pragma once

#include "Frlk_TsaConditionTime.h"

class Frlk_TsaConditionAction;

// Condition "on time between 2 days at specific hour" of a stand-alone show.
class Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 35;

    // Built with the condition-action it is for; that condition-action owns
    // it once it is added there.
    explicit Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour(Frlk_TsaConditionAction *owner)
        : Frlk_TsaConditionTime(Type)
    {
        (void)owner;
    }
};
