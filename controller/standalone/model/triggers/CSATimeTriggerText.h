#pragma once

#include <QString>

class CTimeTrigger;

// The display text of a calendar trigger when no date is given: the time of
// day (or the sun event) and the day rule go to the main text, the date
// range and the repetition to the range text. Both are appended to; every
// fixed word is translated. A sun-based time shows a clock time only when
// one is given (" (sunTime) " after the sun word).
class CSATimeTriggerText
{
public:
    static void describe(const CTimeTrigger &trigger, QString &main, QString &range,
                         const QString &sunTime = QString());

    // The long localized name of a weekday code (32-38, code - 32 with 0 for
    // Sunday) or of a weekday number 1 (Monday) to 7 (Sunday).
    static QString weekdayOfCode(int code);
    static QString weekdayName(int day);
    // The date in the current year in the long date form without the
    // year's number; the translated "Invalid date" when there is none.
    static QString dateText(int month, int day);
};
