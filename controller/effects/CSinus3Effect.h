#pragma once

#include "CEffectCurve.h"

// Curve kind: the cubed sine curve, sharper peaks than the sine.
class CSinus3Effect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CSinus3Effect(const CEffectDescriptor &descriptor);
    ~CSinus3Effect() override;

protected:
    float rawLevel(const Input &in) const override;
};
