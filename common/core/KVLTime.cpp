/*
 * Keeps a time as a signed int count of milliseconds, split into hour, minute, second and
 * millisecond fields. Integer sums and products are computed in 64 bits and go through setTotal,
 * which clamps to the int range and then calls normalise; float products and the musical
 * conversion are clamped by truncToInt instead. Code that writes m_total must refresh the fields
 * too, since toString and toQTime build their results from them.
 */
#include "KVLTime.h"

#include "KVLMusicalPosition.h"
#include "KvlNumeric.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// Registered once per process so that the value travels in queued signals.
const int kvlTimeMetaTypeId = qRegisterMetaType<KVLTime>("KVLTime");

using KvlNumeric::clampToInt;
using KvlNumeric::truncToInt;

QString pad2(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

KVLTime::KVLTime()
    : m_total(0)
    , m_hour(0)
    , m_minute(0)
    , m_second(0)
    , m_millisecond(0)
{
    Q_UNUSED(kvlTimeMetaTypeId);
}

KVLTime::KVLTime(int minutes, int seconds, int milliseconds)
    : KVLTime()
{
    setTotal(qint64(minutes) * 60000 + qint64(seconds) * 1000 + milliseconds);
}

KVLTime::KVLTime(int ticks)
    : KVLTime()
{
    setTotal(qint64(ticks) * TickMsecs);
}

KVLTime::KVLTime(const QTime &time)
    : KVLTime()
{
    // An invalid QTime reports -1 for each part, which adds up to -3661001, so the result is an
    // invalid time as well.
    m_hour = time.hour();
    m_minute = time.minute();
    m_second = time.second();
    m_millisecond = time.msec();
    m_total = m_hour * 3600000 + m_minute * 60000 + m_second * 1000 + m_millisecond;
}

KVLTime::KVLTime(const KVLMusicalPosition &position, double tempo)
    : KVLTime()
{
    if (tempo == 0.0)
        return;
    // 60000 / tempo is the length of a beat in milliseconds: 9.25 beats at 120 give 9.25 * 500 =
    // 4625.
    m_total = truncToInt(double(position.toBeats()) * (60000.0 / tempo));
    normalise();
}

void KVLTime::setTime(const QTime &time)
{
    *this = KVLTime(time);
    normalise();
}

void KVLTime::clear()
{
    m_total = m_hour = m_minute = m_second = m_millisecond = 0;
}

QTime KVLTime::toQTime() const
{
    if (m_total < 0)
        return QTime();
    return QTime(m_hour, m_minute, m_second, m_millisecond);
}

QString KVLTime::toString(bool style) const
{
    if (style) {
        // Hours are folded into the minutes: 3665500 ms reads 61'05"50 here and 1h01m05 in the
        // other style.
        return QStringLiteral("%1'%2\"%3")
            .arg(pad2(m_hour * 60 + m_minute), pad2(m_second), pad2(m_millisecond / 10));
    }
    if (m_hour <= 0)
        return QStringLiteral("%1m%2s%3").arg(pad2(m_minute), pad2(m_second), pad2(m_millisecond / 10));
    return QStringLiteral("%1h%2m%3").arg(QString::number(m_hour), pad2(m_minute), pad2(m_second));
}

KVLTime KVLTime::addMsecs(int ms) const
{
    return fromTotal(qint64(m_total) + ms);
}

KVLTime KVLTime::addSecs(int s) const
{
    return fromTotal(qint64(m_total) + qint64(s) * 1000);
}

KVLTime KVLTime::addTicks(int n) const
{
    return fromTotal(qint64(m_total) + qint64(n) * TickMsecs);
}

KVLTime KVLTime::operator+(const KVLTime &other) const
{
    return fromTotal(qint64(m_total) + other.m_total);
}

KVLTime KVLTime::operator-(const KVLTime &other) const
{
    return fromTotal(qint64(m_total) - other.m_total);
}

KVLTime KVLTime::operator*(int factor) const
{
    return fromTotal(qint64(m_total) * factor);
}

KVLTime KVLTime::operator*(float factor) const
{
    KVLTime result;
    // Single precision holds whole numbers exactly up to 16777216; the int overload stays exact up
    // to the clamp.
    result.m_total = truncToInt(double(float(m_total) * factor));
    result.normalise();
    return result;
}

KVLTime &KVLTime::operator+=(const KVLTime &other)
{
    setTotal(qint64(m_total) + other.m_total);
    return *this;
}

KVLTime &KVLTime::operator*=(float factor)
{
    m_total = truncToInt(double(float(m_total) * factor));
    normalise();
    return *this;
}

int KVLTime::operator/(const KVLTime &other) const
{
    if (other.m_total == 0)
        return 0;
    // The quotient would be 2147483648, one above the largest int, and that division is undefined.
    if (other.m_total == -1 && m_total == std::numeric_limits<int>::min())
        return std::numeric_limits<int>::max();
    return m_total / other.m_total;
}

KVLTime &KVLTime::operator%=(const KVLTime &other)
{
    if (other.m_total == 0)
        return *this;
    if (other.m_total == -1)
        m_total = 0; // avoids the one overflowing case of the remainder
    else
        m_total = m_total % other.m_total;
    // The fields count minutes without carrying them into hours.
    m_hour = 0;
    // A remainder of 4500000 ms gives minute 75, second 0; normalise would make it hour 1, minute
    // 15.
    m_minute = m_total / 60000;
    m_second = m_total / 1000 - m_minute * 60;
    m_millisecond = m_total % 1000;
    return *this;
}

KVLTime KVLTime::fromTotal(qint64 total)
{
    KVLTime result;
    result.setTotal(total);
    return result;
}

void KVLTime::setTotal(qint64 total)
{
    m_total = clampToInt(total);
    normalise();
}

void KVLTime::normalise()
{
    // Division cuts toward zero, so a negative total gives fields of zero or below: -1500 becomes
    // second -1, millisecond -500.
    m_hour = m_total / 3600000;
    m_minute = (m_total / 1000 - m_hour * 3600) / 60;
    // Takes off all whole minutes, those inside the hours included: for 3665500 ms, 3665 - 61 * 60
    // = 5.
    m_second = m_total / 1000 - (m_total / 60000) * 60;
    m_millisecond = m_total % 1000;
}

QDebug operator<<(QDebug debug, const KVLTime &time)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << time.toString(false);
    return debug;
}
