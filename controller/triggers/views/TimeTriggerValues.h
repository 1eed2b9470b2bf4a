#pragma once

class CTimeTrigger;

// The choices of the calendar trigger dialog as numbers: dates as month and
// day field (1-31 a day, 32 + weekday, 40 + 10 x occurrence + weekday),
// times as hour and minute, the two modes of CTimeTrigger and the sun flag.
struct TimeTriggerValues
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
    int dayTimeMode = 0;
    int dateMode = 0;
    int sunset = 0;

    // Sets every field of the trigger through its clamping setters.
    void applyTo(CTimeTrigger &trigger) const;
    bool operator==(const TimeTriggerValues &other) const;
    bool operator!=(const TimeTriggerValues &other) const { return !(*this == other); }
};
