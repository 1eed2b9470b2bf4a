/*
 * Walks the closed outline of the points by linear interpolation, each edge taking an equal share
 * of the steps whatever its length.
 */
#include "CPolygonPosEffect.h"

#include "QEffectParameter.h"

#include <algorithm>

CPolygonPosEffect::CPolygonPosEffect(const CEffectDescriptor &descriptor)
    : CEffectPosition(descriptor, QList<QPointF>{QPointF(0.25, 0.5), QPointF(0.5, 0.75), QPointF(0.75, 0.5), QPointF(0.5, 0.25)})
{
}

CPolygonPosEffect::~CPolygonPosEffect()
{
    abortComputation();
}

QPointF CPolygonPosEffect::pointAt(int step, int steps, const QList<QPointF> &points) const
{
    const int n = points.size();
    const float u = float(n) * float(step) / float(steps);
    // At step == steps u is n; the cap then gives i = n - 1 and f = 1, the first point again.
    const int i = std::min(int(u), n - 1);
    const float f = u - float(i);
    const QPointF &a = points.at(i);
    // The modulo closes the polygon: with 4 points, step 90 of 100 gives u = 3.6, 60% of the way
    // from point 3 to point 0.
    const QPointF &b = points.at((i + 1) % n);
    return QPointF(a.x() + (b.x() - a.x()) * qreal(f), a.y() + (b.y() - a.y()) * qreal(f));
}
