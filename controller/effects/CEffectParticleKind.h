#pragma once

#include "CEffectColor.h"
#include "CEffectParticleList.h"

// Common ground of the particle colour kinds (sparkles, tubes, explosions,
// stars): layer 0 the background, layer 1 the particles. The first pass of a
// computation only emits and moves particles; the second draws every frame
// from that settled state, so frame 0 shows what the cycle's end left alive.
class CEffectParticleKind : public CEffectColor
{
    Q_OBJECT

public:
    explicit CEffectParticleKind(const CEffectDescriptor &descriptor);
    ~CEffectParticleKind() override;

    // Empties the particle list, then restarts the computation.
    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int layerCount() const override;

    const CEffectParticleList &particles() const { return m_particles; }

protected:
    // Adds the particles that start at the frame; returns how many.
    virtual int emitForFrame(int frame) = 0;

    CEffectParticleList m_particles;
};
