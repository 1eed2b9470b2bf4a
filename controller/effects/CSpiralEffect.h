#pragma once

#include "CEffectColor.h"

// Spiral arms turning once per cycle: rings around the centre, each turned
// a little more than the one inside it.
class CSpiralEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CSpiralEffect(const CEffectDescriptor &descriptor);
    ~CSpiralEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    // Frame k depends on k and the parameters only.
    bool drawsFramesIndependently() const override { return true; }

private:
    QEffectParameter *m_radius;
    QEffectParameter *m_armCount;
    QEffectParameter *m_gradientAmount;
};
