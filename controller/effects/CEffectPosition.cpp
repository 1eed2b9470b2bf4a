/*
 * Turns step numbers into points of a figure and spreads them over the elements. Single steps go
 * through stepPoint, which fills a table as steps are asked for; that is why even a read holds the
 * effect's lock for writing. valuesAtStep gives each element its own lagged step, and
 * valuesAtPosition blends two such sets for a fractional position. The path has its own mutex and
 * a revision number, and a new revision makes the table start afresh.
 */
#include "CEffectPosition.h"

#include "QEffectParameter.h"

#include <QMutexLocker>
#include <QTransform>
#include <QWriteLocker>

#include <cmath>

namespace {

// Rounds to the nearest whole number, halves away from zero.
int CEffectPositionNearest(float v)
{
    return int(std::round(v));
}

QPointF CEffectPositionBlend(const QPointF &a, const QPointF &b, qreal f)
{
    return QPointF(a.x() + (b.x() - a.x()) * f, a.y() + (b.y() - a.y()) * f);
}

} // namespace

CEffectPosition::CEffectPosition(const CEffectDescriptor &descriptor, const QList<QPointF> &defaultPoints)
    : CEffect(descriptor)
{
    m_points = new QEffectParameter(defaultPoints, 2, 255, QStringLiteral("Number of points"), this, PointsParameterId);
    m_phasing = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Phasing"), this, PhasingParameterId);
    m_symmetry = new QEffectParameter(false, QStringLiteral("Symmetry"), this, SymmetryParameterId);
}

CEffectValue CEffectPosition::valueAtStep(int step)
{
    CEffectValue value;
    QWriteLocker locker(&lock());
    const int n = stepCount();
    const QList<QPointF> &points = m_points->pointsValue();
    if (n <= 0 || points.isEmpty())
        return value;
    // The remainder keeps the sign of the step: with 100 steps, -1 gives -1 and is moved up to 99.
    const int r = step % n;
    value.point = stepPoint(r < 0 ? r + n : r, n, points);
    return value;
}

void CEffectPosition::pointsAtSteps(const int *steps, int count, QPointF *out)
{
    QWriteLocker locker(&lock());
    const int n = stepCount();
    const QList<QPointF> &points = m_points->pointsValue();
    for (int k = 0; k < count; ++k) {
        // Without steps or points each output is still written, as (0, 0), so the caller's array
        // keeps no stale entries.
        if (n <= 0 || points.isEmpty()) {
            out[k] = QPointF();
            continue;
        }
        const int r = steps[k] % n;
        out[k] = stepPoint(r < 0 ? r + n : r, n, points);
    }
}

QPointF CEffectPosition::stepPoint(int r, int n, const QList<QPointF> &points)
{
    if (n > MaxTableSteps)
        return pointAt(r, n, points);
    // Read before any point is computed: if the path changes during pointAt, the revision kept
    // with the table is already out of date and the next call clears it.
    const int pathRevision = m_pathRevision.loadAcquire();
    // isSharedWith compares the data block, not the elements. m_stepSource holds a reference to
    // that block, so an edit of the parameter's list has to detach to another one and the change
    // shows here.
    if (m_stepPoints.size() != n || !m_stepSource.isSharedWith(points) || m_stepPathRevision != pathRevision) {
        m_stepPoints.fill(QPointF(), n);
        m_stepKnown.fill(false, n);
        m_stepSource = points;
        m_stepPathRevision = pathRevision;
    }
    if (!m_stepKnown.at(r)) {
        m_stepPoints[r] = pointAt(r, n, points);
        m_stepKnown[r] = true;
    }
    return m_stepPoints.at(r);
}

CEffectValue CEffectPosition::valueAtPosition(float position)
{
    // floor rounds downwards for negative positions too: -0.25 becomes step -1 with fraction 0.75.
    const float i = std::floor(position);
    const float f = position - i;
    CEffectValue value = valueAtStep(int(i));
    if (f > 0.0f)
        value.point = CEffectPositionBlend(value.point, valueAtStep(int(i) + 1).point, qreal(f));
    return value;
}

CEffectValue CEffectPosition::valuesAtStep(uint step, float phasing)
{
    CEffectValue value;
    const int beams = std::max(0, resolution());
    const int n = stepCount();
    value.points.resize(beams);
    if (beams == 0 || n <= 0)
        return value;
    // The lag is in steps and c wraps below zero. With 100 steps and phasing 0.25 the lag is 25,
    // so from step 10 the elements read steps 10, 85, 60 and 35.
    const float lag = float(n) * phasing;
    const bool symmetric = m_symmetry->boolValue() && beams > 1;
    // An odd element count gives the middle one to the mirrored part: of 5 elements, 0 and 1 run
    // directly and 4, 3 and 2 mirrored.
    const int direct = symmetric ? beams / 2 : beams;
    float c = float(step);
    for (int i = 0; i < direct; ++i) {
        value.points[i] = valueAtStep(CEffectPositionNearest(c)).point;
        if (lag > c)
            c += float(n);
        c -= lag;
    }
    if (!symmetric)
        return value;
    // The mirrored start falls as the step rises, so that half runs through the figure backwards.
    // With 100 steps, step 10 starts at 40 and step 70 at -20, wrapped to 80; without the
    // half-cycle start, step 10 gives 90.
    float l = mirrorStartsAtHalfCycle() ? float(n / 2) - float(step) : std::fabs(float(n) - float(step));
    if (l < 0.0f)
        l += float(n);
    for (int i = beams - 1; i >= direct; --i) {
        value.points[i] = valueAtStep(CEffectPositionNearest(l)).point;
        if (lag > l)
            l += float(n);
        l -= lag;
    }
    return value;
}

CEffectValue CEffectPosition::valuesAtPosition(float position, double phasing)
{
    const float i = std::floor(position);
    const float f = position - i;
    const uint step = i < 0.0f ? 0u : uint(i);
    CEffectValue value = valuesAtStep(step, float(phasing));
    if (interpolatesFrames() && f > 0.0f) {
        // step + 1 may equal the step count; valueAtStep wraps it, so with 100 steps position 99.5
        // blends step 99 with step 0 and the cycle closes without a jump.
        const CEffectValue next = valuesAtStep(step + 1, float(phasing));
        for (int b = 0; b < value.points.size() && b < next.points.size(); ++b)
            value.points[b] = CEffectPositionBlend(value.points.at(b), next.points.at(b), qreal(f));
    }
    return value;
}

bool CEffectPosition::interpolatesFrames() const
{
    return true;
}

float CEffectPosition::phasing() const
{
    return m_phasing->floatValue();
}

QEffectParameter *CEffectPosition::phasingParameter() const
{
    return m_phasing;
}

QEffectParameter *CEffectPosition::symmetryParameter() const
{
    return m_symmetry;
}

bool CEffectPosition::mirrorStartsAtHalfCycle() const
{
    return true;
}

void CEffectPosition::parameterChanged(QEffectParameter *parameter)
{
    // Even an empty path raises the revision, so this drops the step table along with the outline,
    // before the base class handles the change.
    setCachedPath(QPainterPath());
    CEffect::parameterChanged(parameter);
}

void CEffectPosition::setCachedPath(const QPainterPath &path)
{
    QMutexLocker locker(&m_pathMutex);
    m_path = path;
    m_pathRevision.fetchAndAddOrdered(1);
}

QPainterPath CEffectPosition::cachedPath() const
{
    QMutexLocker locker(&m_pathMutex);
    return m_path;
}

QPainterPath CEffectPosition::scaledOutlinePath(qreal width, qreal height)
{
    // cachedPath returns a copy and releases the mutex, so valueAtStep below takes the effect's
    // lock without the path mutex being held.
    QPainterPath path = cachedPath();
    if (path.isEmpty()) {
        const int n = stepCount();
        for (int s = 0; s < n; ++s) {
            const QPointF p = valueAtStep(s).point;
            if (s == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        setCachedPath(path);
    }
    // The scale applies to a point before the translation, which flips the y axis: in a 200 x 100
    // area, (0.5, 0.25) lands at (100, 75).
    QTransform transform;
    transform.translate(0.0, height);
    transform.scale(width, -height);
    return transform.map(path);
}
