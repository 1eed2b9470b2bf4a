#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "speed set value" of a stand-alone show.
class Frlk_TsaActionSpeedSetValue : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 23;

    explicit Frlk_TsaActionSpeedSetValue(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
