#pragma once

#include "CEffectColor.h"

// Rings expanding from the centre: each ring is one gradient over the
// palette, and over one cycle the rings move outwards by one ring width.
// Drawn on every call (both passes give the same frames).
class CBurstEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CBurstEffect(const CEffectDescriptor &descriptor);
    ~CBurstEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

private:
    QEffectParameter *m_colorWidth;
    QEffectParameter *m_gradientAmount;
};
