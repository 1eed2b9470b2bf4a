/*
 * Computes the block chaser for half the row only and lets mirroredLevels spread the result over
 * both halves.
 */
#include "CChaserType3Effect.h"

#include "QEffectParameter.h"

CChaserType3Effect::CChaserType3Effect(const CEffectDescriptor &descriptor)
    : CEffectChaser(descriptor)
{
    auto *oneWay = new QEffectParameter(true, QStringLiteral("One Way Only"), this, 10);
    auto *fading = new QEffectParameter(false, QStringLiteral("Fading"), this, 11);
    // Recorded default 0, below the minimum: the value starts at 1.
    auto *litCount = new QEffectParameter(0, 1, 1000, QStringLiteral("Nb pixels on"), this, 12);
    setParameters(oneWay, fading, litCount);
}

CChaserType3Effect::~CChaserType3Effect()
{
    abortComputation();
}

int CChaserType3Effect::naturalStepCount() const
{
    // Rounded up so that the middle element of an odd row belongs to the half: 7 elements give 4.
    const int half = (resolution() + 1) / 2;
    if (boolOf(oneWayParameter(), true))
        return half;
    return 2 * half - 2 * litCount();
}

int CChaserType3Effect::litCountMaximum(int count) const
{
    // One less than the half, so the block keeps room to move: 7 elements allow 3 lit, and a
    // return trip then takes 2 * 4 - 2 * 3 = 2 steps.
    return (count + 1) / 2 - 1;
}

QVector<float> CChaserType3Effect::levelsAtStep(uint step, uint steps, int count)
{
    const int half = (count + 1) / 2;
    const QVector<float> positions = blockLevels(half, step, steps, litCount(), boolOf(oneWayParameter(), true),
                                                 boolOf(fadingParameter(), false));
    return mirroredLevels(positions, count);
}
