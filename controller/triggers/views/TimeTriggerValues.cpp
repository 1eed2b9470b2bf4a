/*
 * Writes the dialog's numbers into a trigger and compares two sets of them.
 */
#include "TimeTriggerValues.h"

#include "CTimeTrigger.h"

void TimeTriggerValues::applyTo(CTimeTrigger &trigger) const
{
    trigger.setModes(dayTimeMode, dateMode);
    trigger.setFirstDate(firstMonth, firstDay);
    trigger.setSecondDate(secondMonth, secondDay);
    trigger.setTime(hour, minute);
    trigger.setSecondTime(secondHour, secondMinute);
    trigger.setThirdTime(thirdHour, thirdMinute);
    trigger.setSunFlag(sunset);
}

bool TimeTriggerValues::operator==(const TimeTriggerValues &o) const
{
    // Covers all thirteen fields; one added to the struct has to be added here and in applyTo(),
    // or a change to it alone would count as no change.
    return firstMonth == o.firstMonth && firstDay == o.firstDay && secondMonth == o.secondMonth &&
           secondDay == o.secondDay && hour == o.hour && minute == o.minute && secondHour == o.secondHour &&
           secondMinute == o.secondMinute && thirdHour == o.thirdHour && thirdMinute == o.thirdMinute &&
           dayTimeMode == o.dayTimeMode && dateMode == o.dateMode && sunset == o.sunset;
}
