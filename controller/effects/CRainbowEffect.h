#pragma once

#include "CEffectColor.h"

// The whole palette as one gradient scrolling across the grid by one
// gradient length per cycle, in the direction of "Angle".
class CRainbowEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CRainbowEffect(const CEffectDescriptor &descriptor);
    ~CRainbowEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

private:
    QEffectParameter *m_colorWidth;
    QEffectParameter *m_angle;
    QEffectParameter *m_gradientAmount;
};
