#pragma once

#include "CEffectParticleKind.h"

// Bursts of particles thrown from random points of the middle of the grid,
// falling with "Gravity" and fading, each burst in the next palette colour.
class CExplosionEffect : public CEffectParticleKind
{
    Q_OBJECT

public:
    explicit CExplosionEffect(const CEffectDescriptor &descriptor);
    ~CExplosionEffect() override;

    // Adds the particles that start at frame a; returns how many.
    int emitExplosion(int frame);

protected:
    int emitForFrame(int frame) override { return emitExplosion(frame); }

private:
    QEffectParameter *m_shape;
    QEffectParameter *m_explosionNumber;
    QEffectParameter *m_explosionSize;
    QEffectParameter *m_particleNumber;
    QEffectParameter *m_particleSize;
    QEffectParameter *m_particleLife;
    QEffectParameter *m_trailSize;
    QEffectParameter *m_gravity;
};
