/*
 * Follows a spline through the points, there and back within one cycle. The spline is flattened
 * into a path when the effect is built and again at parameter changes. pointAt reads only that
 * cached path and ignores the points passed to it, so a change to the points has to go through
 * parameterChanged to be seen.
 */
#include "CCurvePosEffect.h"

#include "QEffectParameter.h"

#include <algorithm>

CCurvePosEffect::CCurvePosEffect(const CEffectDescriptor &descriptor)
    : CEffectPosition(descriptor, QList<QPointF>{QPointF(1.0 / 6.0, 0.25), QPointF(1.0 / 3.0, 0.75),
                                                 QPointF(2.0 / 3.0, 0.25), QPointF(5.0 / 6.0, 0.75)})
{
    setCachedPath(buildCurvePath(pointsParameter()->pointsValue(), 0.5, 16));
}

CCurvePosEffect::~CCurvePosEffect()
{
    abortComputation();
}

void CCurvePosEffect::parameterChanged(QEffectParameter *parameter)
{
    const QPainterPath path = buildCurvePath(pointsParameter()->pointsValue(), 0.5, 16);
    CEffectPosition::parameterChanged(parameter);
    setCachedPath(path);
}

QPainterPath CCurvePosEffect::buildCurvePath(const QList<QPointF> &points, qreal tension, int subdivisions)
{
    QPainterPath path;
    const int n = points.size();
    if (n < 2 || subdivisions < 1)
        return path;
    QList<QPointF> q;
    // Doubling the end points gives every segment its four neighbours; the end tangents then come
    // from a single difference.
    q << points.first() << points << points.last();
    bool first = true;
    for (int k = 1; k <= n - 1; ++k) {
        const QPointF &p0 = q.at(k - 1);
        const QPointF &p1 = q.at(k);
        const QPointF &p2 = q.at(k + 1);
        const QPointF &p3 = q.at(k + 2);
        for (int j = 0; j <= subdivisions; ++j) {
            const qreal t = qreal(j) / qreal(subdivisions);
            const qreal t2 = t * t;
            const qreal t3 = t2 * t;
            const qreal h00 = 2 * t3 - 3 * t2 + 1;
            const qreal h01 = 3 * t2 - 2 * t3;
            const qreal h10 = t3 - 2 * t2 + t;
            const qreal h11 = t3 - t2;
            // At t = 0 only h00 is non-zero and at t = 1 only h01, so each segment starts on p1
            // and ends on p2, where the next one begins.
            const QPointF point = h00 * p1 + h01 * p2 + tension * (p2 - p0) * h10 + tension * (p3 - p1) * h11;
            if (first)
                path.moveTo(point);
            else
                path.lineTo(point);
            first = false;
        }
    }
    return path;
}

QPointF CCurvePosEffect::pointAt(int step, int steps, const QList<QPointF> &) const
{
    const QPainterPath path = cachedPath();
    if (path.isEmpty())
        return QPointF();
    const float t = 2.0f * float(step) / float(steps);
    // Folds the second half back: step 75 of 100 gives t = 1.5 and fraction 0.5.
    const float fraction = t > 1.0f ? 2.0f - t : t;
    return path.pointAtPercent(qreal(std::min(std::max(fraction, 0.0f), 1.0f)));
}
