#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "hue increase" of a stand-alone show.
class Frlk_TsaActionHueIncrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 18;

    explicit Frlk_TsaActionHueIncrease(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
