#include "CBlockRackWithEffectPosition.h"

#include "CEffect.h"
#include "QEffectParameter.h"

#include <cmath>
#include <vector>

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

namespace {

// What the slots' walk reads of a phased effect, taken once for all slots
// of a tick.
struct BlockRackWithEffectPositionPhasing
{
    double lag = 0.0;
    int steps = 0;
    int elements = 0;
    bool symmetric = false;
    // Where the mirrored half starts.
    int half = 0;
};

BlockRackWithEffectPositionPhasing blockRackWithEffectPositionPhasingOf(const CEffect *e, double ph)
{
    BlockRackWithEffectPositionPhasing p;
    p.steps = e->stepCount();
    p.lag = p.steps * ph;
    p.elements = e->resolution();
    const QEffectParameter *symmetry = CBlockRackWithEffectPosition::symmetryParameterOf(e);
    p.symmetric = symmetry && symmetry->boolValue();
    p.half = CBlockRackWithEffectPosition::mirrorStartsAtHalfCycle(e) ? p.steps / 2 : p.steps;
    return p;
}

// Whether the second half of the beams runs the figure mirrored: with
// Symmetry on and more than one beam, even at a phasing of 0.
bool blockRackWithEffectPositionMirrors(const CEffect *e)
{
    const QEffectParameter *symmetry = CBlockRackWithEffectPosition::symmetryParameterOf(e);
    return symmetry && symmetry->boolValue() && e->resolution() > 1;
}

// The effect step of a slot (0 to elements - 1) at a rack tick.
int blockRackWithEffectPositionStep(const BlockRackWithEffectPositionPhasing &p, int tick, int slot)
{
    const double d = p.lag;
    const int steps = p.steps;
    const int c = p.elements;
    auto move = [d, steps](double &position) {
        if (d > position)
            position += steps;
        position -= d;
    };
    const bool mirrored = p.symmetric && c > 1 && slot >= c / 2;
    const int h = mirrored ? p.half : 0;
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
    return int(std::floor(position + 0.5));
}

// Steps and points of one batch, reused by the thread's next batches.
thread_local std::vector<int> blockRackWithEffectPositionBatchSteps;
thread_local std::vector<QPointF> blockRackWithEffectPositionBatchPoints;

} // namespace

QPointF CBlockRackWithEffectPosition::positionAt(int tick, int slot) const
{
    const QPointF none(-1.0, -1.0);
    CEffect *e = effect();
    if (!e || e->category() != 4 || slot < 0)
        return none;
    const double ph = e->phasing();
    if (ph == 0.0 && !blockRackWithEffectPositionMirrors(e))
        return e->valueAtPosition(float(tick)).point;
    const BlockRackWithEffectPositionPhasing p = blockRackWithEffectPositionPhasingOf(e, ph);
    if (slot >= p.elements)
        return none;
    return e->valueAtStep(blockRackWithEffectPositionStep(p, tick, slot)).point;
}

bool CBlockRackWithEffectPosition::positionsAt(int tick, const qint32 *beamSlots, int count, QPointF *out) const
{
    const QPointF none(-1.0, -1.0);
    CEffect *e = effect();
    const double ph = e && e->category() == 4 ? e->phasing() : 0.0;
    if (!e || e->category() != 4 || (ph == 0.0 && !blockRackWithEffectPositionMirrors(e))) {
        // Unphased, every slot reads the same point.
        bool known = false;
        QPointF same = none;
        for (int k = 0; k < count; ++k) {
            if (beamSlots[k] < 0)
                continue;
            if (!known && e && e->category() == 4)
                same = e->valueAtPosition(float(tick)).point;
            known = true;
            out[k] = same;
        }
        return true;
    }
    const BlockRackWithEffectPositionPhasing p = blockRackWithEffectPositionPhasingOf(e, ph);
    std::vector<int> &steps = blockRackWithEffectPositionBatchSteps;
    std::vector<QPointF> &points = blockRackWithEffectPositionBatchPoints;
    steps.clear();
    for (int k = 0; k < count; ++k) {
        const int slot = beamSlots[k];
        if (slot >= 0 && slot < p.elements)
            steps.push_back(blockRackWithEffectPositionStep(p, tick, slot));
    }
    points.resize(steps.size());
    e->pointsAtSteps(steps.data(), int(steps.size()), points.data());
    size_t next = 0;
    for (int k = 0; k < count; ++k) {
        const int slot = beamSlots[k];
        if (slot >= p.elements)
            out[k] = none;
        else if (slot >= 0)
            out[k] = points[next++];
    }
    return true;
}
