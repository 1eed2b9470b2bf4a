#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "next scene" of a stand-alone show.
class Frlk_TsaActionNextScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 1;

    Frlk_TsaActionNextScene() : Frlk_TsaAction(Type, nullptr) {}
};
