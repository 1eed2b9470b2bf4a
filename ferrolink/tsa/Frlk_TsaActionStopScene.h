#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "stop scene" of a stand-alone show.
class Frlk_TsaActionStopScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 8;

    explicit Frlk_TsaActionStopScene(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
