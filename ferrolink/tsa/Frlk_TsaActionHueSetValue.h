#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "hue set value" of a stand-alone show.
class Frlk_TsaActionHueSetValue : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 20;

    explicit Frlk_TsaActionHueSetValue(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
