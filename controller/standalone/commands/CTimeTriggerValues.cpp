/*
 * Copies a time trigger's fields into a plain value struct and writes them back, so they can be
 * edited away from the trigger. of() and applyTo() mirror each other, and a new field has to be
 * added to both or it is lost on the way.
 */
#include "CTimeTriggerValues.h"

#include "CTimeTrigger.h"

CTimeTriggerValues CTimeTriggerValues::of(const CTimeTrigger &trigger)
{
    CTimeTriggerValues v;
    v.firstMode = trigger.getFirstMode();
    v.secondMode = trigger.getSecondMode();
    // Fills its arguments, as do the other time and date getters here.
    trigger.getTime(v.hour, v.minute);
    trigger.getSecondTime(v.secondHour, v.secondMinute);
    trigger.getThirdTime(v.thirdHour, v.thirdMinute);
    trigger.getFirstDate(v.firstMonth, v.firstDay);
    trigger.getSecondDate(v.secondMonth, v.secondDay);
    v.tenthValue = trigger.getSunFlag();
    return v;
}

void CTimeTriggerValues::applyTo(CTimeTrigger &trigger) const
{
    trigger.setModes(firstMode, secondMode);
    trigger.setTime(hour, minute);
    trigger.setSecondTime(secondHour, secondMinute);
    trigger.setThirdTime(thirdHour, thirdMinute);
    trigger.setFirstDate(firstMonth, firstDay);
    trigger.setSecondDate(secondMonth, secondDay);
    trigger.setSunFlag(tenthValue);
}
