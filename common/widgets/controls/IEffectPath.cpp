/*
 * Holds the out-of-line virtual destructor of the path interface.
 */
#include "IEffectPath.h"

IEffectPath::~IEffectPath() = default;
