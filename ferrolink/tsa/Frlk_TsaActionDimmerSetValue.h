#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "dimmer set value" of a stand-alone show.
class Frlk_TsaActionDimmerSetValue : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 14;

    explicit Frlk_TsaActionDimmerSetValue(Frlk_TsaConditionAction *owner) : Frlk_TsaActionSceneModifier(Type, owner) {}
};
