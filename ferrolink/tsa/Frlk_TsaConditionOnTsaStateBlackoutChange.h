#pragma once

#include "Frlk_TsaCondition.h"

// Condition "on tsa state blackout change" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateBlackoutChange : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 17;

    // Fires when the blackout goes on (onBlackoutOn) and/or off (onBlackoutOff).
    Frlk_TsaConditionOnTsaStateBlackoutChange(bool onBlackoutOn, bool onBlackoutOff) : Frlk_TsaCondition(Type, nullptr)
    {
        setInt("onBlackoutOn", onBlackoutOn ? 1 : 0);
        setInt("onBlackoutOff", onBlackoutOff ? 1 : 0);
    }
};
