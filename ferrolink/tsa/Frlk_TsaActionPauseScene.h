#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "pause scene" of a stand-alone show.
class Frlk_TsaActionPauseScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 7;

    explicit Frlk_TsaActionPauseScene(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
