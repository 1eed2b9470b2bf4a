#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "dimmer increase" of a stand-alone show.
class Frlk_TsaActionDimmerIncrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 12;

    explicit Frlk_TsaActionDimmerIncrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
