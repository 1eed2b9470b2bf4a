#pragma once

#include "CEffectParticleKind.h"

// Stars starting near the centre at random angles and flying outwards,
// turning by "Rotation" degrees per step and fading over the cycle.
class CStarfieldEffect : public CEffectParticleKind
{
    Q_OBJECT

public:
    explicit CStarfieldEffect(const CEffectDescriptor &descriptor);
    ~CStarfieldEffect() override;

    // Adds the particles that start at frame a; returns how many.
    int emitStars(int frame);

protected:
    int emitForFrame(int frame) override { return emitStars(frame); }

private:
    QEffectParameter *m_shape;
    QEffectParameter *m_particleNumber;
    QEffectParameter *m_particleSize;
    QEffectParameter *m_trailSize;
    QEffectParameter *m_rotation;
};
