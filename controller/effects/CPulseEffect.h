#pragma once

#include "CEffectCurve.h"

// Curve kind: a fast sine whose amplitude swells to the middle of the effect and fades again.
class CPulseEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CPulseEffect(const CEffectDescriptor &descriptor);
    ~CPulseEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
