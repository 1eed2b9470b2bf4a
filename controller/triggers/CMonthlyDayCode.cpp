/*
 * Turns monthly day codes into days by weekday arithmetic and tests dates against spans of two
 * codes. spanContains builds real dates from dayIn for two candidate months, after isValid has
 * ruled out codes for which dayIn gives 0.
 */
#include "CMonthlyDayCode.h"

#include <QDate>

bool CMonthlyDayCode::isValid(int code)
{
    // The last digit must be a weekday: 47 lies in range but is refused.
    return code >= 40 && code <= 86 && (code - 40) % 10 <= 6;
}

int CMonthlyDayCode::dayIn(int code, int year, int month)
{
    const QDate first(year, month, 1);
    if (!isValid(code) || !first.isValid())
        return 0;
    const int occurrence = (code - 40) / 10;
    const int weekday = (code - 40) % 10; // 0 Sunday, as dayOfWeek() % 7
    if (occurrence == 4) {
        const QDate last(year, month, first.daysInMonth());
        // Steps back from the month's end: a 31st on Wednesday (3) and Sunday wanted (0) gives 3
        // days back, the 28th.
        return last.day() - (last.dayOfWeek() % 7 - weekday + 7) % 7;
    }
    // With the 1st a Wednesday, code 51 gives 1 + 5 + 7 = 13.
    return 1 + (weekday - first.dayOfWeek() % 7 + 7) % 7 + 7 * occurrence;
}

bool CMonthlyDayCode::spanContains(int first, int second, const QDate &date)
{
    if (!isValid(first) || !date.isValid())
        return false;
    const QDate thisMonth(date.year(), date.month(), 1);
    // The span begun in this month, then the one begun in the month before.
    for (const QDate &month : {thisMonth, thisMonth.addMonths(-1)}) {
        const QDate start(month.year(), month.month(), dayIn(first, month.year(), month.month()));
        if (date < start)
            continue;
        if (!isValid(second)) {
            if (date == start)
                return true;
            continue;
        }
        QDate end(month.year(), month.month(), dayIn(second, month.year(), month.month()));
        if (end < start) {
            const QDate next = month.addMonths(1);
            end = QDate(next.year(), next.month(), dayIn(second, next.year(), next.month()));
        }
        if (date <= end)
            return true;
    }
    return false;
}
