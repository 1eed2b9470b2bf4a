/*
 * Emits full-height particles at the positions candidate gives, leaving the rest to
 * CSparklesEffect.
 */
#include "CTubeEffect.h"

#include "CEffectParticle.h"
#include "QEffectParameter.h"

#include <algorithm>

CTubeEffect::CTubeEffect(const CEffectDescriptor &descriptor)
    : CSparklesEffect(descriptor, false)
{
}

CTubeEffect::~CTubeEffect()
{
    abortComputation();
}

int CTubeEffect::emitParticles(int frame)
{
    const int colours = std::max(2, paletteParameter()->colorsValue().size());
    const int w = int(frameWidth());
    const int count = m_number->intValue();
    for (int i = 0; i < count; ++i) {
        const QPointF p = candidate(i, frame);
        CEffectParticle tube;
        tube.x = int(w * p.x());
        tube.y = 0;
        tube.width = std::min(m_sparkleWidth->intValue(), 99);
        tube.height = int(frameHeight());
        tube.trailLength = 0;
        tube.levelDecay = (1.0f - m_lifeSpan->floatValue()) * 0.4f;
        // Tubes cycle through the palette entries after the first: with three colours, 1, 2, 1, 2.
        // The minimum of 2 above keeps the divisor from being zero.
        tube.colour = paletteColour((i % (colours - 1)) + 1);
        m_particles.add(tube);
    }
    return count;
}
