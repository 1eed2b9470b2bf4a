#pragma once

class QDate;

// The n-th weekday of a month as a day code of a calendar trigger:
// 40 + 10 x occurrence (0 first ... 3 fourth, 4 last) + weekday (0 Sunday
// ... 6 Saturday). Two codes make a monthly span. Every reader of monthly
// dates (the rule matcher, the calendar grid, the day list, the simulation)
// goes through spanContains.
class CMonthlyDayCode
{
public:
    static bool isValid(int code);
    // The day of the month (1-31) that the code names in that month; 0 for
    // a code that is not monthly or a month that is not valid.
    static int dayIn(int code, int year, int month);
    // A span starts on the first code's day of a month and runs to the next
    // day of the second code on or after it: in the same month, or in the
    // following one when the second code's day comes first. The date lies
    // in the span when it falls in the one begun in its own month or in the
    // one begun the month before. A second code that is not monthly makes
    // the first code's day alone; a first code that is not monthly matches
    // nothing.
    static bool spanContains(int first, int second, const QDate &date);
};
