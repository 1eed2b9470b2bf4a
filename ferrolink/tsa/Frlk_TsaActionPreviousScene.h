#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "previous scene" of a stand-alone show.
class Frlk_TsaActionPreviousScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 2;

    Frlk_TsaActionPreviousScene() : Frlk_TsaAction(Type, nullptr) {}
};
