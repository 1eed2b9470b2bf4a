/*
 * Builds the readable text of a calendar trigger from its numeric codes. describe() writes the
 * time or sun event, then picks the day rule from the date mode and the day codes, and last adds
 * the repetition, appending to two strings of the caller. A day code is a day of the month from 1
 * to 31, a weekday from 32 to 38 or a weekday's position in the month from 40 to 86. Names and
 * dates come from the system locale, fixed words from the translation lookup.
 */
#include "CSATimeTriggerText.h"

#include "CSATriggerLookup.h"
#include "CTimeTrigger.h"
#include "QtKvlWord.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {

QString clockText(int hour, int minute)
{
    return QTime(hour, minute).toString(QStringLiteral("HH:mm"));
}

bool isDayOfMonth(int code)
{
    return code >= 1 && code <= 31;
}

bool isWeekday(int code)
{
    return code >= 32 && code <= 38;
}

QString monthName(int month)
{
    QString name = QLocale::system().standaloneMonthName(month, QLocale::LongFormat);
    // Some locales give month names in lower case, so the first letter is raised; the test keeps
    // the index off an empty name.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

// "First Monday" and the like of a code from 40 on.
QString positionText(int code)
{
    static const char *const positions[] = {"First", "Second", "Third", "Fourth", "Last"};
    // The tens give the position and the units the weekday, with 0 for Sunday: 41 is First Monday,
    // 80 is Last Sunday.
    const int position = (code - 40) / 10;
    const int day = (code - 40) % 10;
    const QString positionWord = position >= 0 && position < 5 ? CSATriggerLookup::word(positions[position]) : QString();
    return positionWord + QLatin1Char(' ') + CSATimeTriggerText::weekdayName(day == 0 ? 7 : day);
}

bool isMonthly(int code)
{
    return code >= 40 && code <= 86;
}

// "First Monday ", or "from First Monday to Third Friday " for a span.
QString monthlyText(int code1, int code2)
{
    if (isMonthly(code2) && code2 != code1)
        return CSATriggerLookup::word("from %1 to %2 ").arg(positionText(code1), positionText(code2));
    return positionText(code1) + QLatin1Char(' ');
}

} // namespace

QString CSATimeTriggerText::weekdayName(int day)
{
    if (day < 1 || day > 7)
        return QString();
    return QLocale::system().dayName(day, QLocale::LongFormat);
}

QString CSATimeTriggerText::weekdayOfCode(int code)
{
    // 32 gives 0 and becomes 7, as Qt counts Sunday last; 33 gives 1, Monday.
    int day = code - 32;
    if (day < 1)
        day = 7;
    return weekdayName(day);
}

QString CSATimeTriggerText::dateText(int month, int day)
{
    // The current year only completes the date, so 29 February is valid in leap years alone; its
    // digits are taken out of the text again below.
    const int year = QDate::currentDate().year();
    const QDate date(year, month, day);
    if (!date.isValid())
        return CSATriggerLookup::word("Invalid date");
    QString text = QLocale::system().toString(date, QLocale::LongFormat);
    text.remove(QString::number(year));
    return text.trimmed();
}

void CSATimeTriggerText::describe(const CTimeTrigger &trigger, QString &main, QString &range, const QString &sunTime)
{
    const int timeMode = trigger.getFirstMode();
    const int dateMode = trigger.getSecondMode();
    int hour = 0;
    int minute = 0;
    trigger.getTime(hour, minute);
    if (timeMode == CTimeTrigger::TimeRepeat || timeMode == CTimeTrigger::TimeOnce)
        main += clockText(hour, minute) + QLatin1Char(' ');
    else if (sunTime.isEmpty())
        main += (trigger.getSunFlag() == 1 ? CSATriggerLookup::word("Sunset") : CSATriggerLookup::word("Sunrise")) + QLatin1Char(' ');
    else
        main += (trigger.getSunFlag() == 1 ? CSATriggerLookup::word("Sunset") : CSATriggerLookup::word("Sunrise"))
                + QStringLiteral(" (%1) ").arg(sunTime);

    int month1 = 0;
    int day1 = 0;
    int month2 = 0;
    int day2 = 0;
    trigger.getFirstDate(month1, day1);
    trigger.getSecondDate(month2, day2);
    bool periodWritten = false;
    if (dateMode == CTimeTrigger::DateEveryDay) {
        main += CSATriggerLookup::word("Every Day") + QLatin1Char(' ');
    } else if (dateMode == CTimeTrigger::DateRange) {
        // The day codes decide which kind of range this is: two real dates, two whole months with
        // day 0, positions in the month, or weekdays. The first two forms and a weekly rule with
        // months write a period, and periodWritten records it for the separator below.
        if (month1 > 0 && month2 > 0 && isDayOfMonth(day1) && isDayOfMonth(day2)) {
            range += CSATriggerLookup::word("from %1 to %2 ").arg(dateText(month1, day1), dateText(month2, day2));
            periodWritten = true;
        } else if (month1 > 0 && month2 > 0 && day1 == 0 && day2 == 0) {
            range += CSATriggerLookup::word("from %1 to %2").arg(monthName(month1), monthName(month2));
            periodWritten = true;
        } else if (isMonthly(day1)) {
            main += monthlyText(day1, day2);
        } else if (isWeekday(day1) && isWeekday(day2)) {
            // A weekly rule limited to some months keeps its weekday codes
            // where the days go: the months alone make its period.
            if (month1 > 0 && month2 > 0) {
                range += CSATriggerLookup::word("from %1 to %2").arg(monthName(month1), monthName(month2));
                periodWritten = true;
            }
            if (day1 == day2)
                main += weekdayOfCode(day1) + QLatin1Char(' ');
            else
                main += CSATriggerLookup::word("from %1 to %2 ").arg(weekdayOfCode(day1), weekdayOfCode(day2));
        } else if (month1 == 0 && day1 == 0) {
            main += CSATriggerLookup::word("Every Day") + QLatin1Char(' ');
        }
    } else if (dateMode == CTimeTrigger::DateOnce && day1 >= 40) {
        main += monthlyText(day1, day2);
    } else if (dateMode == CTimeTrigger::DateOnce && isWeekday(day1)) {
        // A second weekday equal to the first, or no weekday at all, leaves a single name instead
        // of a span.
        if (isWeekday(day2) && day2 != day1)
            main += CSATriggerLookup::word("from %1 to %2 ").arg(weekdayOfCode(day1), weekdayOfCode(day2));
        else
            main += weekdayOfCode(day1) + QLatin1Char(' ');
    } else if (month1 > 0) {
        main += dateText(month1, day1) + QLatin1Char(' ');
    } else {
        main += weekdayOfCode(day1) + QLatin1Char(' ');
    }

    if (timeMode == CTimeTrigger::TimeRepeat) {
        // The full stop parts the repetition from a period written above; without a period no
        // separator is added.
        if (periodWritten)
            range += QStringLiteral(". ");
        int secondHour = 0;
        int secondMinute = 0;
        int thirdHour = 0;
        int thirdMinute = 0;
        trigger.getSecondTime(secondHour, secondMinute);
        trigger.getThirdTime(thirdHour, thirdMinute);
        // The third time is the interval and the second the end, so they are passed in reverse:
        // 00:15 and 18:00 give "Every 00:15 till 18:00".
        range += CSATriggerLookup::word("Every %1 till %2 ").arg(clockText(thirdHour, thirdMinute), clockText(secondHour, secondMinute));
    }
}
