/*
 * Hands the descriptor to CEffect and adds no state.
 */
#include "CBasicBlockEffect.h"

CBasicBlockEffect::CBasicBlockEffect(const CEffectDescriptor &descriptor)
    : CEffect(descriptor)
{
}
