/*
 * Computes a bar whose front crosses the row twice per cycle, lighting elements on the first pass
 * and darkening them on the second.
 */
#include "CChaserType2Effect.h"

#include "QEffectParameter.h"

CChaserType2Effect::CChaserType2Effect(const CEffectDescriptor &descriptor)
    : CEffectChaser(descriptor)
{
    auto *fading = new QEffectParameter(true, QStringLiteral("Fading"), this, 10);
    setParameters(nullptr, fading, nullptr);
}

CChaserType2Effect::~CChaserType2Effect()
{
    abortComputation();
}

int CChaserType2Effect::naturalStepCount() const
{
    return 2 * resolution();
}

QVector<float> CChaserType2Effect::levelsAtStep(uint step, uint steps, int count)
{
    QVector<float> levels(count, 0.0f);
    const bool fading = boolOf(fadingParameter(), false);
    // Distance travelled by the front, from 0 up to 2 * count: with 4 elements and 8 steps, step 5
    // gives 5, so e is 1, element 0 is dark and elements 2 and 3 are lit.
    const float d = float(2u * step * uint(count)) / float(steps);
    if (d < float(count)) {
        const int whole = int(d);
        const float frac = d - float(whole);
        for (int i = 0; i < count && i < whole; ++i)
            levels[i] = 1.0f;
        // Without fading the front element lights at once, so step 0 already shows one.
        if (whole < count)
            levels[whole] = fading ? frac : 1.0f;
        return levels;
    }
    const float e = d - float(count);
    const int whole = int(e);
    const float frac = e - float(whole);
    levels.fill(1.0f);
    for (int i = 0; i < count && i < whole; ++i)
        levels[i] = 0.0f;
    if (whole < count)
        levels[whole] = fading ? 1.0f - frac : 0.0f;
    return levels;
}
