#pragma once

#include "CEffect.h"

// The catalogue's plain timeline block: no parameters and no output; a block
// made from it receives feature curves instead of an effect.
class CBasicBlockEffect : public CEffect
{
    Q_OBJECT

public:
    explicit CBasicBlockEffect(const CEffectDescriptor &descriptor);
};
