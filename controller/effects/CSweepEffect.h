#pragma once

#include "CEffectColor.h"

// Each palette colour in turn wipes in over the previous one; with
// "Direction Change" the wipe direction changes with the colour.
class CSweepEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CSweepEffect(const CEffectDescriptor &descriptor);
    ~CSweepEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int naturalStepCount() const override;

private:
    QEffectParameter *m_directionChange;
    int m_direction = 0;
};
