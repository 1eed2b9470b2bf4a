#pragma once

#include "CEffectCurve.h"

// Curve kind: the square wave: high for half a period, at the offset for the other half.
class CSquareEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CSquareEffect(const CEffectDescriptor &descriptor);
    ~CSquareEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
