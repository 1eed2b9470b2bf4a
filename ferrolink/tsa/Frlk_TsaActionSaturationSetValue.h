#pragma once

#include "Frlk_TsaActionSceneModifier.h"

#include <cstdint>

// Action "saturation set value" of a stand-alone show.
class Frlk_TsaActionSaturationSetValue : public Frlk_TsaActionSceneModifier
{
public:
    static constexpr int Type = 17;

    explicit Frlk_TsaActionSaturationSetValue(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneModifier(Type, owner)
    {
    }
};
