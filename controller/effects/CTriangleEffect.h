#pragma once

#include "CEffectCurve.h"

// Curve kind: the triangle wave: falls from the middle to 0, rises to 1 and back.
class CTriangleEffect : public CEffectCurve
{
    Q_OBJECT

public:
    explicit CTriangleEffect(const CEffectDescriptor &descriptor);
    ~CTriangleEffect() override;

protected:
    float rawLevel(const Input &in) const override;
};
