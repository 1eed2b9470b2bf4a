#include "CBlockRackWithEffectPosition.h"

#include "CEffect.h"
#include "QEffectParameter.h"

#include <cmath>

namespace {

const int BlockRackWithEffectPositionPointsKind = 225;
const int BlockRackWithEffectPositionSymmetryId = 3;

// A slot's position is reached by walking from the first slot (or, in the
// mirrored half, from the last one) one phasing lag at a time. The walk
// depends only on its inputs; the last one taken on a thread is kept, so
// that slots asked in order (as a tick asks them) cost one step each.
struct BlockRackWithEffectPositionWalk
{
    int tick = 0;
    double lag = 0.0;
    int steps = 0;
    int elements = 0;
    int half = 0;
    bool mirrored = false;
    int slot = -1;
    double position = 0.0;
};

thread_local BlockRackWithEffectPositionWalk blockRackWithEffectPositionLastWalk;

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
    const bool mirrored = symmetry && symmetry->boolValue() && c > 1 && slot >= c / 2;
    const int h = mirrored ? (mirrorStartsAtHalfCycle(e) ? steps / 2 : steps) : 0;
    BlockRackWithEffectPositionWalk &walk = blockRackWithEffectPositionLastWalk;
    const bool sameWalk = walk.slot >= 0 && walk.tick == tick && walk.lag == d && walk.steps == steps &&
                          walk.elements == c && walk.half == h && walk.mirrored == mirrored &&
                          (mirrored ? walk.slot >= slot : walk.slot <= slot);
    double position;
    if (!mirrored) {
        int from = 0;
        position = tick;
        if (sameWalk) {
            from = walk.slot;
            position = walk.position;
        }
        for (int i = from; i < slot; ++i)
            move(position);
    } else {
        int from = c - 1;
        position = double(h) - tick;
        if (position < 0)
            position += steps;
        if (sameWalk) {
            from = walk.slot;
            position = walk.position;
        }
        for (int i = from; i > slot; --i)
            move(position);
    }
    walk.tick = tick;
    walk.lag = d;
    walk.steps = steps;
    walk.elements = c;
    walk.half = h;
    walk.mirrored = mirrored;
    walk.slot = slot;
    walk.position = position;
    return e->valueAtStep(int(std::floor(position + 0.5))).point;
}
