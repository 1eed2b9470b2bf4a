#pragma once

#include <QMetaType>
#include <QString>
#include <QTime>

class KVLMusicalPosition;
class QDebug;

// Duration and position of the show model. The total in milliseconds is the
// only field that comparisons and arithmetic read; hour, minute, second and
// millisecond hold the same value split for display. The engine counts in
// ticks of 40 ms and show files store times as tick counts.
class KVLTime
{
public:
    static constexpr int TickMsecs = 40;

    KVLTime();
    // minutes * 60000 + seconds * 1000 + milliseconds; minutes above 59 carry
    // into the hours.
    KVLTime(int minutes, int seconds, int milliseconds);
    // A count of 40 ms engine ticks.
    explicit KVLTime(int ticks);
    KVLTime(const QTime &time);
    // The position in beats at a tempo in beats per minute; a tempo of 0
    // gives the zero time.
    KVLTime(const KVLMusicalPosition &position, double tempo);
    KVLTime(const KVLTime &other) = default;
    KVLTime &operator=(const KVLTime &other) = default;

    void setTime(const QTime &time);
    void clear();

    int totalMsecs() const { return m_total; }
    int toTicks() const { return m_total / TickMsecs; }
    // Invalid when the total is negative or reaches 24 hours.
    QTime toQTime() const;
    // true: minutes'seconds"hundredths; false: 01m05s50 or 1h01m05.
    QString toString(bool style = false) const;

    // The display fields, or -1 when the value is invalid (negative total).
    bool isValid() const { return m_total >= 0; }
    int hour() const { return isValid() ? m_hour : -1; }
    int minute() const { return isValid() ? m_minute : -1; }
    int second() const { return isValid() ? m_second : -1; }
    int msec() const { return isValid() ? m_millisecond : -1; }

    bool operator==(const KVLTime &other) const { return m_total == other.m_total; }
    bool operator!=(const KVLTime &other) const { return m_total != other.m_total; }
    bool operator<(const KVLTime &other) const { return m_total < other.m_total; }
    bool operator>(const KVLTime &other) const { return m_total > other.m_total; }
    bool operator>=(const KVLTime &other) const { return m_total >= other.m_total; }

    KVLTime addMsecs(int ms) const;
    KVLTime addSecs(int s) const;
    KVLTime addTicks(int n) const;
    KVLTime operator+(const KVLTime &other) const;
    KVLTime operator-(const KVLTime &other) const;
    KVLTime operator*(int factor) const;
    KVLTime operator*(float factor) const;
    // Same as the float factor; keeps "time * 0.5" unambiguous.
    KVLTime operator*(double factor) const { return *this * float(factor); }
    KVLTime &operator+=(const KVLTime &other);
    KVLTime &operator*=(float factor);
    // How many times the other time fits in this one (truncated); 0 when the
    // other time is zero.
    int operator/(const KVLTime &other) const;
    // Remainder; the display fields then count minutes without hours. A zero
    // time leaves the value unchanged.
    KVLTime &operator%=(const KVLTime &other);

private:
    static KVLTime fromTotal(qint64 total);
    void setTotal(qint64 total);
    void normalise();

    int m_total;
    int m_hour;
    int m_minute;
    int m_second;
    int m_millisecond;
};

QDebug operator<<(QDebug debug, const KVLTime &time);

Q_DECLARE_METATYPE(KVLTime)
