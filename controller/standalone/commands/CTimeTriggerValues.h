#pragma once

class CTimeTrigger;

// The fields of a time trigger as the calendar dialog edits them: dates,
// times, the two modes and the last number of the text form.
struct CTimeTriggerValues
{
    int firstMonth = 0;
    int firstDay = 0;
    int secondMonth = 0;
    int secondDay = 0;
    int hour = 0;
    int minute = 0;
    int secondHour = 0;
    int secondMinute = 0;
    int thirdHour = 0;
    int thirdMinute = 0;
    int firstMode = 0;
    int secondMode = 0;
    int tenthValue = 0;

    static CTimeTriggerValues of(const CTimeTrigger &trigger);
    void applyTo(CTimeTrigger &trigger) const;
};
