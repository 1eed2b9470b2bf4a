#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "restart device" of a stand-alone show.
class Frlk_TsaActionRestartDevice : public Frlk_TsaAction
{
public:
    static constexpr int Type = 36;

    Frlk_TsaActionRestartDevice() : Frlk_TsaAction(Type, nullptr) {}
};
