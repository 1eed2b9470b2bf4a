#include "CChaserType4Effect.h"

#include "QEffectParameter.h"

#include <algorithm>

CChaserType4Effect::CChaserType4Effect(const CEffectDescriptor &descriptor)
    : CEffectChaser(descriptor)
{
    auto *oneWay = new QEffectParameter(true, QStringLiteral("One Way Only"), this, 10);
    auto *fading = new QEffectParameter(false, QStringLiteral("Fading"), this, 11);
    // Recorded default 0, below the minimum: the value starts at 1.
    auto *litCount = new QEffectParameter(0, 1, 1000, QStringLiteral("Nb pixels on"), this, 12);
    setParameters(oneWay, fading, litCount);
}

CChaserType4Effect::~CChaserType4Effect()
{
    abortComputation();
}

int CChaserType4Effect::naturalStepCount() const
{
    const int half = (resolution() + 1) / 2;
    if (boolOf(oneWayParameter(), true))
        return half;
    return 2 * half - 2 * litCount();
}

int CChaserType4Effect::litCountMaximum(int count) const
{
    return (count + 1) / 2 - 1;
}

QVector<float> CChaserType4Effect::levelsAtStep(uint step, uint steps, int count)
{
    const int half = (count + 1) / 2;
    const bool oneWay = boolOf(oneWayParameter(), true);
    const bool fading = boolOf(fadingParameter(), false);
    const int nb = litCount();
    // Back and forth runs exactly as the chaser from the ends.
    if (!oneWay)
        return mirroredLevels(blockLevels(half, step, steps, nb, false, fading), count);
    // Levels by distance from the centre (0 = the middle element or pair).
    QVector<float> distances(half, 0.0f);
    auto wrap = [half](int k) {
        const int r = k % half;
        return r < 0 ? r + half : r;
    };
    if (!fading) {
        const int q = int(step * uint(half) / steps);
        for (int i = 0; i < nb; ++i)
            distances[wrap(q - i)] = 1.0f;
    } else {
        const float x = float(step * uint(half)) / float(steps);
        const int q = int(x);
        const float frac = x - float(q);
        distances[wrap(q)] = 1.0f - frac;
        for (int i = 1; i < nb; ++i)
            distances[wrap(q + i)] = 1.0f;
        distances[wrap(q + nb)] = frac;
    }
    // Half position p lies at distance half - 1 - p from the centre.
    std::reverse(distances.begin(), distances.end());
    return mirroredLevels(distances, count);
}
