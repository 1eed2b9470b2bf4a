/*
 * Throws a burst of particles at regular intervals over the effect. emitForFrame() hands a frame
 * number to emitExplosion(), which either returns 0 or adds a whole burst to the particle list it
 * inherits. The particles of one burst share centre, shape and colour and differ only in velocity.
 */
#include "CExplosionEffect.h"

#include "CEffectKindPalette.h"
#include "CEffectParticle.h"
#include "CEffectShapeSet.h"
#include "QEffectParameter.h"

#include <algorithm>

CExplosionEffect::CExplosionEffect(const CEffectDescriptor &descriptor)
    : CEffectParticleKind(descriptor)
{
    m_shape = new QEffectParameter(CEffectShapeSet::pictures(true), QStringLiteral("Shape"), this, 10);
    m_explosionNumber = new QEffectParameter(5, 1, 50, QStringLiteral("Explosion number"), this, 11);
    m_explosionSize = new QEffectParameter(5, 0, 100, QStringLiteral("Explosion size"), this, 12);
    m_particleNumber = new QEffectParameter(10, 1, 100, QStringLiteral("Particle number"), this, 13);
    m_particleSize = new QEffectParameter(10, 1, 100, QStringLiteral("Particle size"), this, 14);
    m_particleLife = new QEffectParameter(0.0f, 0.0f, 0.9f, QStringLiteral("Particle life"), this, 15);
    m_trailSize = new QEffectParameter(10, 1, 25, QStringLiteral("Trail size"), this, 16);
    m_gravity = new QEffectParameter(0.0f, 0.0f, 10.0f, QStringLiteral("Gravity"), this, 17);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndRainbow(), 2, 10);
}

CExplosionEffect::~CExplosionEffect()
{
    abortComputation();
}

int CExplosionEffect::emitExplosion(int frame)
{
    // 103 frames and 5 explosions give an interval of 20 and bursts at 0, 20, 40, 60, 80 and 100,
    // so rounding down can yield one more than asked. The minimum of 1 keeps the modulo valid when
    // there are fewer frames than explosions.
    const int interval = std::max(frameCount() / m_explosionNumber->intValue(), 1);
    if (frame % interval != 0)
        return 0;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const int colours = std::max(2, paletteParameter()->colorsValue().size());
    // A width of 60 puts the centre between columns 10 and 50.
    const double cx = int(float(5 * w / 6 - w / 6) * randomA(frame, 0.0f, 1.0f) + float(w / 6));
    const double cy = int(float(5 * h / 6 - h / 6) * randomB(frame, 0.0f, 1.0f) + float(h / 6));
    const QPainterPath shape = CEffectShapeSet::path(m_shape->index());
    // Bursts cycle through the entries after the first: 4 colours give 1, 2, 3, 1. The minimum of
    // 2 above keeps the divisor from becoming zero.
    const QColor colour = paletteColour(((frame / interval) % (colours - 1)) + 1);
    const int count = m_particleNumber->intValue();
    for (int i = frame; i < frame + count; ++i) {
        CEffectParticle p;
        p.x = cx;
        p.y = cy;
        p.vx = 4.0 * randomA(i, 0.0f, 1.0f) - 2.0;
        p.vy = 4.0 * randomB(i, 0.0f, 1.0f) - 2.0;
        p.shape = shape;
        p.width = m_particleSize->intValue();
        p.height = m_particleSize->intValue();
        p.trailLength = m_trailSize->intValue();
        p.live = true;
        p.speed = float(m_explosionSize->intValue()) / 10.0f;
        p.gravity = double(m_gravity->floatValue());
        // A life of 0 gives a decay of 0.05, and the maximum of 0.9 still leaves 0.005, so the
        // decay stays above zero.
        p.levelDecay = (1.0f - m_particleLife->floatValue()) * 0.05f;
        p.colour = colour;
        m_particles.add(p);
    }
    return count;
}
