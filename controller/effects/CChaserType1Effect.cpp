/*
 * Lights a block that runs along the row, one way or back and forth, by passing its three
 * parameters to blockLevels.
 */
#include "CChaserType1Effect.h"

#include "QEffectParameter.h"

CChaserType1Effect::CChaserType1Effect(const CEffectDescriptor &descriptor)
    : CEffectChaser(descriptor)
{
    auto *oneWay = new QEffectParameter(true, QStringLiteral("One Way Only"), this, 10);
    auto *fading = new QEffectParameter(false, QStringLiteral("Fading"), this, 11);
    // Recorded default 0, below the minimum: the value starts at 1.
    auto *litCount = new QEffectParameter(0, 1, 1000, QStringLiteral("Nb pixels on"), this, 12);
    setParameters(oneWay, fading, litCount);
}

CChaserType1Effect::~CChaserType1Effect()
{
    abortComputation();
}

int CChaserType1Effect::naturalStepCount() const
{
    const int n = resolution();
    if (boolOf(oneWayParameter(), true))
        return n;
    // A block of 3 in 10 elements has 7 moves each way, so a return trip takes 2 * 10 - 2 * 3 = 14
    // steps.
    return 2 * n - 2 * litCount();
}

QVector<float> CChaserType1Effect::levelsAtStep(uint step, uint steps, int count)
{
    return blockLevels(count, step, steps, litCount(), boolOf(oneWayParameter(), true),
                       boolOf(fadingParameter(), false));
}
