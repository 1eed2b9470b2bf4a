#pragma once

#include "CEffectCurve.h"

// Curve kind: the tangent curve; its poles drive the level to the limits.
class CTangeantEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CTangeantEffect(const CEffectDescriptor &descriptor);
    ~CTangeantEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
