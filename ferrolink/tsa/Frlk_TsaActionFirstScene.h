#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "first scene" of a stand-alone show.
class Frlk_TsaActionFirstScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 3;

    Frlk_TsaActionFirstScene() : Frlk_TsaAction(Type, nullptr) {}
};
