#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "resume scene" of a stand-alone show.
class Frlk_TsaActionResumeScene : public Frlk_TsaAction
{
public:
    static constexpr int Type = 6;

    explicit Frlk_TsaActionResumeScene(Frlk_TsaConditionAction *owner) : Frlk_TsaAction(Type, owner) {}
};
