#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "black out off" of a stand-alone show.
class Frlk_TsaActionBlackOutOff : public Frlk_TsaAction
{
public:
    static constexpr int Type = 30;

    Frlk_TsaActionBlackOutOff() : Frlk_TsaAction(Type, nullptr) {}
};
