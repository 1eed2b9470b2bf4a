/*
 * Converts between a float count of beats and a split into bars, beats and quarters. The operators
 * go out through toBeats and come back in one of two ways: those returning a new position round in
 * setRounded, while those changing the position in place cut in setBeats. Fractions finer than a
 * quarter are therefore lost at each step.
 */
#include "KVLMusicalPosition.h"

#include "KVLTime.h"

#include <QDebug>

#include "KvlNumeric.h"

#include <cmath>
#include <limits>

namespace {

using KvlNumeric::truncToInt;

// Nearest integer, halves going upward (-1.5 gives -1, 1.5 gives 2).
int nearest(float x)
{
    if (x >= 0.0f)
        return truncToInt(x + 0.5f);
    // For -1.6, k is -2 and the rest, 0.9, is cut to 0, giving -2. The rest is positive here, so
    // cutting it rounds down.
    const int k = truncToInt(x - 1.0f);
    return k + truncToInt(x - float(k) + 0.5f);
}

} // namespace

KVLMusicalPosition::KVLMusicalPosition()
    : m_bar(0)
    , m_beat(0)
    , m_quarter(0)
{
}

KVLMusicalPosition::KVLMusicalPosition(int bar, int beat, int quarter)
    : m_bar(bar)
    , m_beat(beat)
    , m_quarter(quarter)
{
}

KVLMusicalPosition::KVLMusicalPosition(float beats)
    : KVLMusicalPosition()
{
    setRounded(beats);
}

KVLMusicalPosition::KVLMusicalPosition(const KVLTime &time, double tempo)
    : KVLMusicalPosition()
{
    setRounded(float(time.totalMsecs() * (tempo / 60000.0)));
}

void KVLMusicalPosition::clear()
{
    m_bar = m_beat = m_quarter = 0;
}

void KVLMusicalPosition::setRounded(float beats)
{
    // Rounding comes before the split so that a carry reaches beat and bar: 3.9 beats make 16
    // quarters, hence bar 1, beat 0, quarter 0.
    const int q = nearest(beats * QuartersPerBeat);
    const int n = truncToInt(q * 0.25f);
    m_bar = n / BeatsPerBar;
    m_beat = n % BeatsPerBar;
    m_quarter = nearest((q * 0.25f - float(n)) * QuartersPerBeat);
}

void KVLMusicalPosition::setBeats(float beats)
{
    const int n = truncToInt(beats);
    m_bar = n / BeatsPerBar;
    m_beat = n % BeatsPerBar;
    m_quarter = truncToInt((beats - float(n)) * QuartersPerBeat);
}

float KVLMusicalPosition::toBeats() const
{
    return float(m_bar * BeatsPerBar + m_beat) + m_quarter * 0.25f;
}

QString KVLMusicalPosition::toString() const
{
    if (m_quarter == 0)
        return QString::number(m_bar * BeatsPerBar + m_beat);
    if (m_quarter > 0)
        return QStringLiteral("%1.%2").arg(m_bar * BeatsPerBar + m_beat).arg(m_quarter);
    // The sign is written by hand because the whole part can be 0: -0.25 beats gives -0.1.
    return QStringLiteral("-%1.%2")
        .arg(std::abs(m_bar) * BeatsPerBar + std::abs(m_beat))
        .arg(std::abs(m_quarter));
}

KVLMusicalPosition KVLMusicalPosition::operator+(const KVLMusicalPosition &other) const
{
    return KVLMusicalPosition(toBeats() + other.toBeats());
}

KVLMusicalPosition KVLMusicalPosition::operator-(const KVLMusicalPosition &other) const
{
    return KVLMusicalPosition(toBeats() - other.toBeats());
}

KVLMusicalPosition KVLMusicalPosition::operator*(float factor) const
{
    return KVLMusicalPosition(toBeats() * factor);
}

KVLMusicalPosition KVLMusicalPosition::operator/(float factor) const
{
    if (factor == 0.0f)
        return *this;
    return KVLMusicalPosition(toBeats() / factor);
}

KVLMusicalPosition &KVLMusicalPosition::operator*=(int factor)
{
    setBeats(toBeats() * factor);
    return *this;
}

KVLMusicalPosition &KVLMusicalPosition::operator/=(int factor)
{
    // Cuts where operator/ rounds: 1.25 beats halved is 0.625, stored here as 0.5 but there as
    // 0.75.
    if (factor != 0)
        setBeats(toBeats() / factor);
    return *this;
}

QDebug operator<<(QDebug debug, const KVLMusicalPosition &position)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << position.toString();
    return debug;
}
