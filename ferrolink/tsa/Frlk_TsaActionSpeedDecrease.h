#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "speed decrease" of a stand-alone show.
class Frlk_TsaActionSpeedDecrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 22;

    explicit Frlk_TsaActionSpeedDecrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
