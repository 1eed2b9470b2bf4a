/*
 * Answers the kit's path queries by forwarding them to a CEffectPosition, which must stay alive
 * while the adapter is used.
 */
#include "QEffectPathAdapter.h"

#include "CEffectPosition.h"

QEffectPathAdapter::QEffectPathAdapter(CEffectPosition *effect, QObject *parent) : QObject(parent), m_effect(effect)
{
}

QEffectPathAdapter::~QEffectPathAdapter() = default;

int QEffectPathAdapter::stepCount() const
{
    return m_effect->stepCount();
}

QPointF QEffectPathAdapter::positionAtStep(int step) const
{
    QPointF point;
    // The effect fills arrays, so one step goes in as an array of length one.
    m_effect->pointsAtSteps(&step, 1, &point);
    return point;
}

QPainterPath QEffectPathAdapter::stepPath(int width, int height) const
{
    return m_effect->scaledOutlinePath(width, height);
}
