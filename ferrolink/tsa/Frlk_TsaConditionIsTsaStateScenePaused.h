#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "is tsa state scene paused" of a stand-alone show.
class Frlk_TsaConditionIsTsaStateScenePaused : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 13;

    explicit Frlk_TsaConditionIsTsaStateScenePaused(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
