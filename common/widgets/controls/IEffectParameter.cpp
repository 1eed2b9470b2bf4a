/*
 * Holds the out-of-line destructor, so that implementations can be deleted through the interface.
 */
#include "IEffectParameter.h"

IEffectParameter::~IEffectParameter() = default;
