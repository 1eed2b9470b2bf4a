#include "CChaserType4Effect.h"

#include "QEffectParameter.h"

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
    QVector<float> levels(2 * half, 0.0f);
    if (!oneWay) {
        // Back and forth runs exactly as the chaser from the ends.
        const QVector<float> positions = blockLevels(half, step, steps, nb, false, fading);
        for (int p = 0; p < half; ++p) {
            levels[p] = positions.at(p);
            levels[count - 1 - p] = positions.at(p);
        }
        return levels;
    }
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
    for (int p = 0; p < half; ++p) {
        const float level = distances.at(half - 1 - p);
        levels[p] = level;
        levels[count - 1 - p] = level;
    }
    return levels;
}
