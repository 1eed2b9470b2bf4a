#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "black out on" of a stand-alone show.
class Frlk_TsaActionBlackOutOn : public Frlk_TsaAction
{
public:
    static constexpr int Type = 29;

    Frlk_TsaActionBlackOutOn() : Frlk_TsaAction(Type, nullptr) {}
};
