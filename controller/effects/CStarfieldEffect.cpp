/*
 * Starts at most one star per frame, on a small ring around the grid centre, and hands it to the
 * particle set with its shape, tail, rotation and fade. Two random values drawn for the frame
 * decide everything that varies between stars: angle, distance and colour.
 */
#include "CStarfieldEffect.h"

#include "CEffectKindPalette.h"
#include "CEffectParticle.h"
#include "CEffectShapeSet.h"
#include "QEffectParameter.h"

#include <algorithm>
#include <cmath>

CStarfieldEffect::CStarfieldEffect(const CEffectDescriptor &descriptor)
    : CEffectParticleKind(descriptor)
{
    m_shape = new QEffectParameter(CEffectShapeSet::pictures(true), QStringLiteral("Shape"), this, 10);
    m_particleNumber = new QEffectParameter(1, 1, 10, QStringLiteral("Particle number"), this, 11);
    m_particleSize = new QEffectParameter(10, 1, 100, QStringLiteral("Particle size"), this, 12);
    m_trailSize = new QEffectParameter(10, 1, 25, QStringLiteral("Trail size"), this, 13);
    m_rotation = new QEffectParameter(0.0f, -5.0f, 5.0f, QStringLiteral("Rotation"), this, 14);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndRainbow(), 2, 10);
}

CStarfieldEffect::~CStarfieldEffect()
{
    abortComputation();
}

int CStarfieldEffect::emitStars(int frame)
{
    // A higher particle number shortens the gap: with a maximum of 10, number 1 starts a star
    // every 11 frames and number 10 every 2.
    const int every = m_particleNumber->intMaximum() - m_particleNumber->intValue() + 2;
    if (every <= 0 || frame % every != 0)
        return 0;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const int colours = std::max(2, paletteParameter()->colorsValue().size());
    const float r1 = randomA(frame, 0.0f, 1.0f);
    const float angle = randomB(frame, 0.0f, 1.0f) * 360.0f;
    // Between 5 and 15 cells from the centre.
    const int distance = int(r1 * 10.0f + 5.0f);
    const double radians = double(angle) * M_PI / 180.0;
    CEffectParticle star;
    star.x = w / 2 + int(std::cos(radians) * distance);
    star.y = h / 2 + int(std::sin(radians) * distance);
    star.vx = 1.0;
    star.vy = 1.0;
    star.width = m_particleSize->intValue();
    star.height = m_particleSize->intValue();
    star.trailLength = m_trailSize->intValue();
    star.live = true;
    star.speed = 1.0f;
    // One cycle's worth of steps adds up to a full level: 100 steps give 0.01. Without steps the
    // decay is 1, which avoids dividing by zero.
    star.levelDecay = stepCount() > 0 ? 1.0f / float(stepCount()) : 1.0f;
    star.rotationAngle = angle;
    star.rotationSpeed = m_rotation->floatValue();
    star.centreWidth = w;
    star.centreHeight = h;
    star.shape = CEffectShapeSet::path(m_shape->index());
    // Shares r1 with the distance, so colour and start distance go together: with 7 colours, r1 =
    // 0.5 gives colour 4 at distance 10.
    star.colour = paletteColour(int(float(colours - 1) * r1 + 1.0f));
    m_particles.add(star);
    return 1;
}
