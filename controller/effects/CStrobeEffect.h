#pragma once

#include "CEffectCurve.h"

// Curve kind: short flashes, "Rate" flashes a second.
class CStrobeEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CStrobeEffect(const CEffectDescriptor &descriptor);
    ~CStrobeEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
