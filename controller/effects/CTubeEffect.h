#pragma once

#include "CSparklesEffect.h"

// Sparkles drawn as full-height bars: tubes lighting up across the grid.
class CTubeEffect : public CSparklesEffect
{
    Q_OBJECT

public:
    explicit CTubeEffect(const CEffectDescriptor &descriptor);
    ~CTubeEffect() override;

    int emitParticles(int frame) override;
};
