#pragma once

#include "CEffectColor.h"

// Bars crossing each other in opposite directions, two per band of the
// grid, one band per palette colour after the first.
class CLineEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CLineEffect(const CEffectDescriptor &descriptor);
    ~CLineEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

private:
    QEffectParameter *m_size;
};
