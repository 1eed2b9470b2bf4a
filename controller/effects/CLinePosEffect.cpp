/*
 * Walks a position along the given points and back, joined by straight lines; pointAt works from
 * its arguments alone and keeps no state.
 */
#include "CLinePosEffect.h"

#include "QEffectParameter.h"

#include <algorithm>

CLinePosEffect::CLinePosEffect(const CEffectDescriptor &descriptor)
    : CEffectPosition(descriptor, QList<QPointF>{QPointF(0.5, 0.25), QPointF(0.5, 0.75)})
{
}

CLinePosEffect::~CLinePosEffect()
{
    abortComputation();
}

QPointF CLinePosEffect::pointAt(int step, int steps, const QList<QPointF> &points) const
{
    // Forward through every point, then back from the second-last to the second.
    QList<QPointF> route = points;
    for (int i = points.size() - 2; i >= 1; --i)
        route.append(points.at(i));
    const int m = route.size();
    // With one step, steps - 1 would be a zero divisor, hence the guard.
    const int s2 = steps < 2 ? 0 : step % (steps - 1);
    const float u = float(m) * float(s2) / float(steps);
    const int i = std::min(int(u), m - 1);
    const float f = u - float(i);
    const QPointF &a = route.at(i);
    // The wrap closes the loop, leading the last route entry back to the first point.
    const QPointF &b = route.at((i + 1) % m);
    return QPointF(a.x() + (b.x() - a.x()) * qreal(f), a.y() + (b.y() - a.y()) * qreal(f));
}
