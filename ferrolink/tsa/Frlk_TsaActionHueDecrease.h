#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "hue decrease" of a stand-alone show.
class Frlk_TsaActionHueDecrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 19;

    explicit Frlk_TsaActionHueDecrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
