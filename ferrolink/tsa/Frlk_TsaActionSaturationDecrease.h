#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "saturation decrease" of a stand-alone show.
class Frlk_TsaActionSaturationDecrease : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 16;

    explicit Frlk_TsaActionSaturationDecrease(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneModifier(Type, owner)
    {
    }
};
