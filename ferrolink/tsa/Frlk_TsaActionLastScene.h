#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "last scene" of a stand-alone show.
class Frlk_TsaActionLastScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 4;

    Frlk_TsaActionLastScene() : Frlk_TsaAction(Type, nullptr) {}
};
