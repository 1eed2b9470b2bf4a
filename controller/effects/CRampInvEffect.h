/*
 * Declares a curve kind that only supplies rawLevel, with the saw-tooth subtracted from the
 * offset.
 */
#pragma once

#include "CEffectCurve.h"

// Curve kind: the falling saw-tooth.
class CRampInvEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CRampInvEffect(const CEffectDescriptor &descriptor);
    ~CRampInvEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
