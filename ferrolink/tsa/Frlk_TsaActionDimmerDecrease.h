#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "dimmer decrease" of a stand-alone show.
class Frlk_TsaActionDimmerDecrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 13;

    explicit Frlk_TsaActionDimmerDecrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
