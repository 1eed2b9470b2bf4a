#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "next step" of a stand-alone show.
class Frlk_TsaActionNextStep : public Frlk_TsaAction
{
public:
    static constexpr int Type = 11;

    explicit Frlk_TsaActionNextStep(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
