#pragma once

#include "CEffectColor.h"

// Squares of bars shrinking from the border towards the centre and
// starting again.
class CGridEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CGridEffect(const CEffectDescriptor &descriptor);
    ~CGridEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

private:
    QEffectParameter *m_size;
    QEffectParameter *m_width;
};
