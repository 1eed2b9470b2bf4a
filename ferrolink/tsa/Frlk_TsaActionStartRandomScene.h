#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "start random scene" of a stand-alone show.
class Frlk_TsaActionStartRandomScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 10;

    explicit Frlk_TsaActionStartRandomScene(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
