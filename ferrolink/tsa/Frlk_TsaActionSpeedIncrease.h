#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "speed increase" of a stand-alone show.
class Frlk_TsaActionSpeedIncrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 21;

    explicit Frlk_TsaActionSpeedIncrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
