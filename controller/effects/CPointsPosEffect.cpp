/*
 * Maps the step to one of the points by its share of the cycle, without blending between
 * neighbours.
 */
#include "CPointsPosEffect.h"

#include "QEffectParameter.h"

#include <algorithm>

CPointsPosEffect::CPointsPosEffect(const CEffectDescriptor &descriptor)
    : CEffectPosition(descriptor, QList<QPointF>{QPointF(0.5, 0.25), QPointF(0.5, 0.75)})
{
    pointsParameter()->setPointMinCount(1);
}

CPointsPosEffect::~CPointsPosEffect()
{
    abortComputation();
}

bool CPointsPosEffect::interpolatesFrames() const
{
    return false;
}

bool CPointsPosEffect::mirrorStartsAtHalfCycle() const
{
    return false;
}

QPointF CPointsPosEffect::pointAt(int step, int steps, const QList<QPointF> &points) const
{
    const int n = points.size();
    // Truncation holds each point: with 2 points and 100 steps, step 49 gives 0 and step 50 gives
    // 1.
    const int index = int(float(n) * float(step) / float(steps));
    // Step equal to steps would give index n, so it is clamped to the last point.
    return points.at(std::min(std::max(index, 0), n - 1));
}
