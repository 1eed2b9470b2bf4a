#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on the time of the device's clock (hours and days, or times from the sun).
class Frlk_TsaConditionTime : public Frlk_TsaCondition
{
public:
    void setStartingHour(const Frlk_SaHour &hour) { setHour("startingHour", hour); }
    void setEndingHour(const Frlk_SaHour &hour) { setHour("endingHour", hour); }
    void setRepeatHour(const Frlk_SaHour &hour) { setHour("repeatHour", hour); }
    void setTriggerHour(const Frlk_SaHour &hour) { setHour("triggerHour", hour); }
    void setTriggerDay(const Frlk_SaDay &day) { setDay("triggerDay", day); }
    void setStartingDay(const Frlk_SaDay &day) { setDay("startingDay", day); }
    void setEndingDay(const Frlk_SaDay &day) { setDay("endingDay", day); }

protected:
    Frlk_TsaConditionTime(int type) : Frlk_TsaCondition(type, nullptr) {}
};
