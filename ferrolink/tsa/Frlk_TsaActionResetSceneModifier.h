#pragma once

#include "Frlk_TsaActionSceneTarget.h"

#include <cstdint>

// Action "reset scene modifier" of a stand-alone show.
class Frlk_TsaActionResetSceneModifier : public Frlk_TsaActionSceneTarget
{
public:
    static constexpr int Type = 28;

    explicit Frlk_TsaActionResetSceneModifier(Frlk_TsaConditionAction *owner)
        : Frlk_TsaActionSceneTarget(Type, owner)
    {
    }
};
