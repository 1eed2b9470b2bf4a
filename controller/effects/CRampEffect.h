/*
 * Declares a curve kind that only supplies rawLevel; everything else comes from CEffectCurve.
 */
#pragma once

#include "CEffectCurve.h"

// Curve kind: the rising saw-tooth.
class CRampEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CRampEffect(const CEffectDescriptor &descriptor);
    ~CRampEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
