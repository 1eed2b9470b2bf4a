#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "saturation increase" of a stand-alone show.
class Frlk_TsaActionSaturationIncrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 15;

    explicit Frlk_TsaActionSaturationIncrease(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneModifier(Type, owner)
    {
    }
};
