#pragma once

#include "Frlk_TsaConditionTime.h"

class Frlk_TsaConditionAction;

// Condition "on time specific day at specific hour" of a stand-alone show.
class Frlk_TsaConditionOnTimeGivenDayAtGivenHour : public Frlk_TsaConditionTime
{
public:
    static constexpr int Type = 32;

    // Built with the condition-action it is for; that condition-action owns
    // it once it is added there.
    explicit Frlk_TsaConditionOnTimeGivenDayAtGivenHour(Frlk_TsaConditionAction *owner)
        : Frlk_TsaConditionTime(Type)
    {
        (void)owner;
    }
};
