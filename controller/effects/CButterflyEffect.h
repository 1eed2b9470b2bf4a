#pragma once

#include "CEffectColor.h"

// Two opposite wings turning about the centre once per cycle; each wing is
// a cone of the palette fading to the background.
class CButterflyEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CButterflyEffect(const CEffectDescriptor &descriptor);
    ~CButterflyEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    // Frame k depends on k and the parameters only.
    bool drawsFramesIndependently() const override { return true; }

private:
    QEffectParameter *m_colorWidth;
    QEffectParameter *m_gradientShape;
    QEffectParameter *m_clockwise;
};
