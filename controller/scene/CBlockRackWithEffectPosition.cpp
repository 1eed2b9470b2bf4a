#include "CBlockRackWithEffectPosition.h"

#include "CEffect.h"
#include "QEffectParameter.h"

#include <cmath>

namespace {

const int BlockRackWithEffectPositionPointsKind = 225;
const int BlockRackWithEffectPositionSymmetryId = 3;

} // namespace

CBlockRackWithEffectPosition::CBlockRackWithEffectPosition(CTimeLineBlockArchi *block, CEffect *effect)
    : CBlockRackWithEffect(block, effect)
{
}

CBlockRackWithEffectPosition::CBlockRackWithEffectPosition(const CBlockRackWithEffectPosition &other,
                                                           CTimeLineBlockArchi *block)
    : CBlockRackWithEffect(other, block)
{
}

QString CBlockRackWithEffectPosition::displayName() const
{
    return QStringLiteral("MOVE FX");
}

QEffectParameter *CBlockRackWithEffectPosition::symmetryParameterOf(const CEffect *effect)
{
    if (!effect)
        return nullptr;
    for (QEffectParameter *p : effect->params()) {
        if (p->id() == BlockRackWithEffectPositionSymmetryId && p->type() == QEffectParameter::TypeBoolean &&
            p->name() == QLatin1String("Symmetry"))
            return p;
    }
    return nullptr;
}

bool CBlockRackWithEffectPosition::mirrorStartsAtHalfCycle(const CEffect *effect)
{
    return effect && effect->kindId() != BlockRackWithEffectPositionPointsKind;
}

QPointF CBlockRackWithEffectPosition::positionAt(int tick, int slot) const
{
    const QPointF none(-1.0, -1.0);
    CEffect *e = effect();
    if (!e || e->category() != 4 || slot < 0)
        return none;
    const double ph = e->phasing();
    if (ph == 0.0)
        return e->valueAtPosition(float(tick)).point;

    const int steps = e->stepCount();
    const double d = steps * ph;
    const int c = e->resolution();
    if (slot >= c)
        return none;
    auto move = [d, steps](double &position) {
        if (d > position)
            position += steps;
        position -= d;
    };
    const QEffectParameter *symmetry = symmetryParameterOf(e);
    double position = tick;
    if (!symmetry || !symmetry->boolValue() || c <= 1 || slot < c / 2) {
        for (int i = 0; i < slot; ++i)
            move(position);
    } else {
        const int h = mirrorStartsAtHalfCycle(e) ? steps / 2 : steps;
        position = double(h) - tick;
        if (position < 0)
            position += steps;
        for (int i = c - 1; i > slot; --i)
            move(position);
    }
    return e->valueAtStep(int(std::floor(position + 0.5))).point;
}
