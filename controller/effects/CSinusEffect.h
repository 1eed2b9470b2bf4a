/*
 * Declares a curve kind that only supplies rawLevel, computed from the input alone.
 */
#pragma once

#include "CEffectCurve.h"

// Curve kind: the sine curve.
class CSinusEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CSinusEffect(const CEffectDescriptor &descriptor);
    ~CSinusEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
