#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "black out toggle" of a stand-alone show.
class Frlk_TsaActionBlackOutToggle : public Frlk_TsaAction
{
public:
    static constexpr int Type = 31;

    Frlk_TsaActionBlackOutToggle() : Frlk_TsaAction(Type, nullptr) {}
};
