/*
 * Turns a step number into one brightness per element for effects whose lit block runs along a
 * row. valueAtStep reduces the step to the cycle, gets the levels from the levelsAtStep override
 * and paints them into the chase image; valueAtPosition blends two such results. An override can
 * build its levels with blockLevels, and with mirroredLevels for a symmetric row. The image and
 * resolution are shared state, so setResolution has to run before any level comes out.
 */
#include "CEffectChaser.h"

#include "QEffectParameter.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>

namespace {

// Writes a level when the index lies in the list; later writes replace
// earlier ones.
void CEffectChaserSet(QVector<float> &levels, int index, float level)
{
    // Out-of-range indices are dropped, so blockLevels may compute a cell just past either end,
    // such as -1 for a block filling the row.
    if (index >= 0 && index < levels.size())
        levels[index] = level;
}

int CEffectChaserWrap(int i, int n)
{
    if (n <= 0)
        return 0;
    // The remainder of a negative i is negative in C++, hence the correction: -1 over 10 gives 9.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

} // namespace

CEffectChaser::CEffectChaser(const CEffectDescriptor &descriptor)
    : CEffect(descriptor)
{
}

void CEffectChaser::setParameters(QEffectParameter *oneWay, QEffectParameter *fading, QEffectParameter *litCount)
{
    m_oneWay = oneWay;
    m_fading = fading;
    m_litCount = litCount;
}

bool CEffectChaser::boolOf(const QEffectParameter *parameter, bool otherwise) const
{
    return parameter ? parameter->boolValue() : otherwise;
}

int CEffectChaser::litCount() const
{
    return m_litCount ? std::max(1, m_litCount->intValue()) : 1;
}

int CEffectChaser::litCountMaximum(int count) const
{
    return count - 1;
}

void CEffectChaser::remakeImage(int count)
{
    m_image = QImage(std::max(0, count), 1, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::black);
}

void CEffectChaser::setResolution(int n)
{
    // Holding the lock for reading is enough to keep valueAtStep out, as it holds it for writing.
    QReadLocker locker(&lock());
    m_resolution = std::max(0, n);
    remakeImage(m_resolution);
    if (m_litCount)
        m_litCount->setIntMaximum(litCountMaximum(m_resolution));
}

QImage CEffectChaser::currentImage() const
{
    QReadLocker locker(&lock());
    return m_image.copy();
}

bool CEffectChaser::interpolatesFrames() const
{
    return boolOf(m_fading, false);
}

// With this empty list valueAtStep returns no levels and leaves the image as it was.
QVector<float> CEffectChaser::levelsAtStep(uint, uint, int)
{
    return QVector<float>();
}

CEffectValue CEffectChaser::valueAtStep(int step)
{
    QWriteLocker locker(&lock());
    CEffectValue value;
    const int count = resolution();
    const int steps = stepCount();
    if (count <= 0 || steps <= 0)
        return value;
    const int r = step % steps;
    value.levels = levelsAtStep(uint(r < 0 ? r + steps : r), uint(steps), count);
    // Before the first setResolution the image is null with width 0, so nothing is painted.
    if (m_image.width() == count) {
        QRgb *line = reinterpret_cast<QRgb *>(m_image.scanLine(0));
        for (int i = 0; i < count && i < value.levels.size(); ++i) {
            const float level = std::max(0.0f, std::min(value.levels.at(i), 1.0f));
            const int g = int(level * 255.0f);
            line[i] = qRgba(g, g, g, 255);
        }
    }
    return value;
}

// Takes no lock itself: valueAtStep locks on each call and the lock is not recursive. Past the
// last step, the second call wraps to step 0, so the blend also spans the loop point.
CEffectValue CEffectChaser::valueAtPosition(float position)
{
    const float n = std::floor(position);
    const float f = position - n;
    CEffectValue value = valueAtStep(int(n));
    if (interpolatesFrames() && f > 0.0f) {
        const CEffectValue next = valueAtStep(int(n) + 1);
        for (int i = 0; i < value.levels.size() && i < next.levels.size(); ++i)
            value.levels[i] += (next.levels.at(i) - value.levels.at(i)) * f;
    }
    return value;
}

QVector<float> CEffectChaser::blockLevels(int count, uint step, uint steps, int nb, bool oneWay, bool fading)
{
    QVector<float> levels(std::max(0, count), 0.0f);
    if (count <= 0 || steps == 0)
        return levels;
    nb = std::max(1, nb);
    if (oneWay) {
        // With 10 elements and 40 steps, step 6 gives x = 1.5, so d = 1 and frac = 0.5; a fading
        // block of 2 then has levels 0.5, 1, 0.5 on elements 1 to 3.
        const float x = float(step * uint(count)) / float(steps);
        const int d = int(x);
        const float frac = x - float(d);
        if (!fading) {
            for (int i = 0; i < nb; ++i)
                CEffectChaserSet(levels, CEffectChaserWrap(d + i, count), 1.0f);
        } else {
            CEffectChaserSet(levels, CEffectChaserWrap(d, count), 1.0f - frac);
            for (int i = 1; i < nb; ++i)
                CEffectChaserSet(levels, CEffectChaserWrap(d + i, count), 1.0f);
            CEffectChaserSet(levels, CEffectChaserWrap(d + nb, count), frac);
        }
        return levels;
    }
    // Back and forth: a block wider than the row has no room to move.
    nb = std::min(nb, count);
    const int positions = count - nb + 1;
    const int width = 2 * positions - 2;
    // The last step lands exactly on width; a single step would divide by zero.
    const float b = steps > 1 ? float(uint(width) * step) / float(steps - 1) : 0.0f;
    const bool going = b < float(positions);
    // For count 10 and nb 3, positions is 8 and width 14: b = 7 gives x = 7 at the far end, b = 8
    // gives 7 again on the way back, and b = 14 gives 1.
    const float x = going ? b : (float(width) - b) + 1.0f;
    const int e = int(x);
    const float frac = x - float(e);
    if (!fading) {
        for (int i = 0; i < nb; ++i)
            CEffectChaserSet(levels, CEffectChaserWrap(e + i, count), 1.0f);
    } else if (going && e + nb < count) {
        CEffectChaserSet(levels, e, 1.0f - frac);
        for (int i = 1; i < nb; ++i)
            CEffectChaserSet(levels, e + i, 1.0f);
        CEffectChaserSet(levels, e + nb, frac);
    } else if (going) {
        // Turning at the far end: the last element fades out while the one before the block fades
        // in. In the example above, b = 7.5 leaves 9 and 6 at 0.5, with 7 and 8 full.
        CEffectChaserSet(levels, count - 1, 1.0f - frac);
        for (int i = count - 2; i >= count - nb; --i)
            CEffectChaserSet(levels, i, 1.0f);
        CEffectChaserSet(levels, count - 1 - nb, frac);
    } else {
        // On the way back the full cells start at e and the leading edge is e - 1, so x = 7 shows
        // 6 to 8, continuing the turn without a jump.
        for (int i = e; i <= e + nb - 2; ++i)
            CEffectChaserSet(levels, i, 1.0f);
        CEffectChaserSet(levels, e + nb - 1, frac);
        if (e >= 1)
            CEffectChaserSet(levels, e - 1, 1.0f - frac);
    }
    return levels;
}

QVector<float> CEffectChaser::mirroredLevels(const QVector<float> &halfPositions, int count)
{
    const int half = halfPositions.size();
    QVector<float> levels(2 * half, 0.0f);
    for (int p = 0; p < half; ++p) {
        CEffectChaserSet(levels, p, halfPositions.at(p));
        // For count 5, half position 2 writes element 2 twice and the sixth entry stays 0.
        CEffectChaserSet(levels, count - 1 - p, halfPositions.at(p));
    }
    return levels;
}
