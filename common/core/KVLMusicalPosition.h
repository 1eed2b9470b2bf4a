#pragma once

#include <QString>

class KVLTime;
class QDebug;

// A position or length counted in beats: bars of four beats, beats of four
// quarters. Comparisons and arithmetic work on the value in beats.
class KVLMusicalPosition
{
public:
    static constexpr int BeatsPerBar = 4;
    static constexpr int QuartersPerBeat = 4;

    KVLMusicalPosition();
    // Stored as given, not normalised.
    KVLMusicalPosition(int bar, int beat, int quarter);
    // Rounded to the nearest quarter.
    explicit KVLMusicalPosition(float beats);
    // The time in beats at a tempo in beats per minute, to the nearest quarter.
    KVLMusicalPosition(const KVLTime &time, double tempo);
    KVLMusicalPosition(const KVLMusicalPosition &other) = default;
    KVLMusicalPosition &operator=(const KVLMusicalPosition &other) = default;

    void clear();
    // Splits without rounding (quarters truncated).
    void setBeats(float beats);
    float toBeats() const;
    // Whole beats from the start, then the quarter: 9.2, 10, -1.1.
    QString toString() const;

    int bar() const { return m_bar; }
    int beat() const { return m_beat; }
    int quarter() const { return m_quarter; }

    bool operator==(const KVLMusicalPosition &other) const { return toBeats() == other.toBeats(); }
    bool operator!=(const KVLMusicalPosition &other) const { return toBeats() != other.toBeats(); }
    bool operator<(const KVLMusicalPosition &other) const { return toBeats() < other.toBeats(); }
    bool operator<=(const KVLMusicalPosition &other) const { return toBeats() <= other.toBeats(); }
    bool operator>(const KVLMusicalPosition &other) const { return toBeats() > other.toBeats(); }
    bool operator>=(const KVLMusicalPosition &other) const { return toBeats() >= other.toBeats(); }

    KVLMusicalPosition operator+(const KVLMusicalPosition &other) const;
    KVLMusicalPosition operator-(const KVLMusicalPosition &other) const;
    KVLMusicalPosition operator*(float factor) const;
    // A zero factor gives the position unchanged.
    KVLMusicalPosition operator/(float factor) const;
    KVLMusicalPosition &operator*=(int factor);
    // A zero factor leaves the position unchanged.
    KVLMusicalPosition &operator/=(int factor);

private:
    void setRounded(float beats);

    int m_bar;
    int m_beat;
    int m_quarter;
};

QDebug operator<<(QDebug debug, const KVLMusicalPosition &position);
