/*
 * Holds one calendar trigger and converts it between three forms: numbers set by hour, minute,
 * month and day, a comma-separated text, and a packed byte form. Times are kept as minutes since
 * midnight and dates as month times 100 plus day, and the two modes decide which of them the
 * packed form carries. The text form carries all the fields whatever the modes. toBytes and the
 * byte constructor must lay out their fields alike, as must toString and fromString.
 */
#include "CTimeTrigger.h"

#include <QStringList>
#include <QtGlobal>

namespace {

// Sunrise/sunset times carry the choice in their high byte.
constexpr uint16_t SunsetBit = 0x1000;
// The setters store at most 1439 minutes (0x059F), so neither flag bit overlaps a time of day.
constexpr uint16_t SunriseBit = 0x0800;
// A repetition that ends before it starts ends on the next day.
constexpr int MinutesPerDay = 1440;

// High byte first, as get16 expects: 720 is 0x02D0 and becomes 02 D0.
void put16(uint8_t *p, int v)
{
    p[0] = uint8_t((uint16_t(v) >> 8) & 0xFF);
    p[1] = uint8_t(uint16_t(v) & 0xFF);
}

uint16_t get16(const uint8_t *p)
{
    return uint16_t((uint16_t(p[0]) << 8) | p[1]);
}

} // namespace

CTimeTrigger::CTimeTrigger()
    : m_timeMode(TimeRepeat)
    , m_dateMode(DateEveryDay)
    , m_firstTime(720)
    , m_secondTime(1439)
    , m_thirdTime(10)
    , m_firstDate(0)
    , m_secondDate(0)
    , m_reserved1(0)
    , m_reserved2(0)
    , m_sunFlag(0)
{
}

// fromString assigns all ten fields, so no default survives here; an empty text leaves them all 0.
CTimeTrigger::CTimeTrigger(const QString &text)
    : CTimeTrigger()
{
    fromString(text);
}

CTimeTrigger::CTimeTrigger(const uint8_t *bytes, int length)
    : CTimeTrigger()
{
    if (!bytes || length < 1)
        return;
    // The date mode sits in the high four bits: 0x42 means every day, at one time.
    m_dateMode = (bytes[0] >> 4) & 0x0F;
    m_timeMode = bytes[0] & 0x0F;
    int p = 1;
    // Advances only after a complete two-byte value. The callers chain it with &&, so the first
    // value that is cut off ends the reading and the fields after it keep their defaults.
    auto read = [&](int16_t &field) {
        if (p + 2 > length)
            return false;
        field = int16_t(get16(bytes + p));
        p += 2;
        return true;
    };

    if (m_dateMode == DateRange) {
        read(m_firstDate) && read(m_secondDate);
    } else if (m_dateMode == DateOnce) {
        read(m_firstDate);
    }

    if (m_timeMode == TimeRepeat) {
        read(m_firstTime) && read(m_secondTime) && read(m_thirdTime);
    } else if (m_timeMode == TimeOnce) {
        read(m_firstTime);
    } else if (m_timeMode == TimeSun && p + 2 <= length) {
        const uint16_t v = get16(bytes + p);
        // Only the sunset bit is tested, so a value with neither bit reads as sunrise. 0x101E
        // gives flag 1 and 30 minutes.
        if (bytes[p] & (SunsetBit >> 8)) {
            m_sunFlag = 1;
            m_firstTime = int16_t(v & ~SunsetBit);
        } else {
            m_sunFlag = 0;
            m_firstTime = int16_t(v & ~SunriseBit);
        }
    }
}

CTimeTrigger::~CTimeTrigger() = default;

// Takes the time mode first, whereas the text form and the packed byte put the date mode first.
// The values are not checked here.
void CTimeTrigger::setModes(int timeMode, int dateMode)
{
    m_timeMode = timeMode;
    m_dateMode = dateMode;
}

// Hour and minute are bounded separately, with no carry from one to the other: 25:75 becomes
// 23:59, which is 1439.
int16_t CTimeTrigger::clampedTime(int hour, int minute)
{
    return int16_t(qBound(0, hour, 23) * 60 + qBound(0, minute, 59));
}

void CTimeTrigger::setTime(int hour, int minute)
{
    m_firstTime = clampedTime(hour, minute);
}

void CTimeTrigger::setSecondTime(int hour, int minute)
{
    m_secondTime = clampedTime(hour, minute);
}

void CTimeTrigger::setThirdTime(int hour, int minute)
{
    m_thirdTime = clampedTime(hour, minute);
}

void CTimeTrigger::getTime(int &hour, int &minute) const
{
    hour = m_firstTime / 60;
    minute = m_firstTime % 60;
}

void CTimeTrigger::getSecondTime(int &hour, int &minute) const
{
    hour = m_secondTime / 60;
    minute = m_secondTime % 60;
}

void CTimeTrigger::getThirdTime(int &hour, int &minute) const
{
    hour = m_thirdTime / 60;
    minute = m_thirdTime % 60;
}

// The day must stay below 100 for getFirstDate to split the number again: month 12, day 25 is
// 1225. Monthly day codes, which end at 86, fit as well.
void CTimeTrigger::setFirstDate(int month, int day)
{
    m_firstDate = int16_t(month * 100 + day);
}

void CTimeTrigger::setSecondDate(int month, int day)
{
    m_secondDate = int16_t(month * 100 + day);
}

void CTimeTrigger::getFirstDate(int &month, int &day) const
{
    month = m_firstDate / 100;
    day = m_firstDate % 100;
}

void CTimeTrigger::getSecondDate(int &month, int &day) const
{
    month = m_secondDate / 100;
    day = m_secondDate % 100;
}

// The order of the numbers is the file format and must match the order of the calls in fromString.
QString CTimeTrigger::toString() const
{
    const QStringList fields = {
        QString::number(m_dateMode),   QString::number(m_timeMode),   QString::number(m_firstDate),
        QString::number(m_secondDate), QString::number(m_firstTime),  QString::number(m_secondTime),
        QString::number(m_thirdTime),  QString::number(m_reserved1),  QString::number(m_reserved2),
        QString::number(m_sunFlag),
    };
    return fields.join(QLatin1Char(','));
}

void CTimeTrigger::fromString(const QString &text)
{
    // Each field is the text up to the next comma; once no comma is left the
    // whole rest is the value of this and of every further field.
    QString rest = text;
    // For "4,2" the first call gives 4 and leaves "2"; every later call gives 2 again, because the
    // rest is no longer shortened.
    auto next = [&rest]() {
        const int comma = rest.indexOf(QLatin1Char(','));
        int value = 0;
        if (comma < 0) {
            value = rest.toInt(nullptr, 10);
        } else {
            value = rest.left(comma).toInt(nullptr, 10);
            rest = rest.mid(comma + 1);
        }
        return value; // 0 when not a number
    };
    m_dateMode = next();
    m_timeMode = next();
    m_firstDate = int16_t(next());
    m_secondDate = int16_t(next());
    m_firstTime = int16_t(next());
    m_secondTime = int16_t(next());
    m_thirdTime = int16_t(next());
    m_reserved1 = int16_t(next());
    m_reserved2 = int16_t(next());
    m_sunFlag = next();
}

// Works out the length first, so that a buffer that is too small is refused before its first byte
// is touched. The longest form is a date range with a repetition: 1 + 4 + 6 = 11 bytes.
int CTimeTrigger::toBytes(uint8_t *buffer, int size) const
{
    // Byte 0 carries four bits of each mode, and a reader lays the fields
    // out by those bits. A mode four bits cannot carry (a project's text may
    // hold any number) is sent as 0, a mode without fields: cutting it to
    // its low bits would name another mode whose fields were not written.
    const int dateMode = (m_dateMode & ~0x0F) == 0 ? m_dateMode : 0;
    const int timeMode = (m_timeMode & ~0x0F) == 0 ? m_timeMode : 0;
    int length = 1;
    if (dateMode == DateRange)
        length += 4;
    else if (dateMode == DateOnce)
        length += 2;
    if (timeMode == TimeRepeat)
        length += 6;
    else if (timeMode == TimeOnce || timeMode == TimeSun)
        length += 2;
    if (!buffer || size < length)
        return 0;

    buffer[0] = uint8_t((dateMode << 4) | timeMode);
    int p = 1;
    if (dateMode == DateRange) {
        put16(buffer + p, m_firstDate);
        put16(buffer + p + 2, m_secondDate);
        p += 4;
    } else if (dateMode == DateOnce) {
        put16(buffer + p, m_firstDate);
        p += 2;
    }
    if (timeMode == TimeRepeat) {
        // From 22:00 to 02:00 is 1320 to 120, so the end is sent as 1560. The stored field keeps
        // 120.
        const int end = m_secondTime < m_firstTime ? m_secondTime + MinutesPerDay : m_secondTime;
        put16(buffer + p, m_firstTime);
        put16(buffer + p + 2, end);
        put16(buffer + p + 4, m_thirdTime);
        p += 6;
    } else if (timeMode == TimeOnce) {
        put16(buffer + p, m_firstTime);
        p += 2;
    } else if (timeMode == TimeSun) {
        // Any flag other than 1 is sent as sunrise.
        put16(buffer + p, uint16_t(m_firstTime) | (m_sunFlag == 1 ? SunsetBit : SunriseBit));
        p += 2;
    }
    return p;
}

// Compares fields the current modes do not use too, so two triggers with the same packed form can
// still be unequal.
bool CTimeTrigger::operator==(const CTimeTrigger &other) const
{
    return m_timeMode == other.m_timeMode && m_dateMode == other.m_dateMode && m_firstTime == other.m_firstTime
           && m_secondTime == other.m_secondTime && m_thirdTime == other.m_thirdTime
           && m_firstDate == other.m_firstDate && m_secondDate == other.m_secondDate
           && m_reserved1 == other.m_reserved1 && m_reserved2 == other.m_reserved2
           && m_sunFlag == other.m_sunFlag;
}
