/*
 * Adds a fixed number of sparkles per frame to the particle set, each at a point taken from a
 * table of 100 random positions. parameterChanged redraws that table, candidate picks from it by
 * sparkle and frame, and emitParticles builds the particles, reached through emitForFrame.
 */
#include "CSparklesEffect.h"

#include "CEffectKindPalette.h"
#include "CEffectParticle.h"
#include "QEffectParameter.h"

#include <QRandomGenerator>

#include <algorithm>

CSparklesEffect::CSparklesEffect(const CEffectDescriptor &descriptor)
    : CSparklesEffect(descriptor, true)
{
}

CSparklesEffect::CSparklesEffect(const CEffectDescriptor &descriptor, bool withHeight)
    : CEffectParticleKind(descriptor)
{
    m_number = new QEffectParameter(5, 1, 10, QStringLiteral("Sparkle Number"), this, 10);
    m_lifeSpan = new QEffectParameter(0.0f, 0.0f, 0.9f, QStringLiteral("Sparkle LifeSpan"), this, 11);
    m_sparkleWidth = new QEffectParameter(1, 1, 90, QStringLiteral("Sparkle Width"), this, 12);
    // Without this parameter the pointer stays null and emitParticles uses a height of 1.
    if (withHeight && isSquareCategory(category()))
        m_sparkleHeight = new QEffectParameter(1, 1, 90, QStringLiteral("Sparkle Height"), this, 13);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndWhite(), 2, 10);
}

CSparklesEffect::~CSparklesEffect()
{
    abortComputation();
}

void CSparklesEffect::parameterChanged(QEffectParameter *parameter)
{
    // Any parameter change draws new positions, as fractions from 0 to 1 that are scaled to the
    // grid only when a sparkle is made.
    m_positions.clear();
    for (int i = 0; i < 100; ++i) {
        const float x = float(QRandomGenerator::global()->generate() & 0x7fffu) / 32767.0f;
        const float y = float(QRandomGenerator::global()->generate() & 0x7fffu) / 32767.0f;
        m_positions.append(QPointF(x, y));
    }
    CEffectParticleKind::parameterChanged(parameter);
}

QPointF CSparklesEffect::candidate(int i, int frame) const
{
    if (m_positions.isEmpty())
        return QPointF();
    // A random value of 0.25 gives entry 75 at frame 3 and 125 % 100 = 25 at frame 5, so a
    // sparkle's point moves on with the frames.
    const int g = int(qint64(randomA(i, 0.0f, 1.0f) * 100.0f * float(frame)) % m_positions.size());
    return m_positions.at(g);
}

int CSparklesEffect::emitParticles(int frame)
{
    // At least 2, since the colour choice below takes a modulo by colours - 1.
    const int colours = std::max(2, paletteParameter()->colorsValue().size());
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const int count = m_number->intValue();
    for (int i = 0; i < count; ++i) {
        const QPointF p = candidate(i, frame);
        CEffectParticle sparkle;
        sparkle.x = int(w * p.x());
        sparkle.y = int(h * p.y());
        sparkle.width = std::min(m_sparkleWidth->intValue(), 99);
        sparkle.height = m_sparkleHeight ? std::min(m_sparkleHeight->intValue(), 99) : 1;
        sparkle.trailLength = 0;
        // A longer life span means a smaller decay: 0 gives 0.4, 0.9 about 0.04.
        sparkle.levelDecay = (1.0f - m_lifeSpan->floatValue()) * 0.4f;
        // Cycles through the colours after the first: with three colours, sparkles 0, 1, 2 take 1,
        // 2, 1.
        sparkle.colour = paletteColour((i % (colours - 1)) + 1);
        m_particles.add(sparkle);
    }
    return count;
}
