#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "is tsa state scene stopped" of a stand-alone show.
class Frlk_TsaConditionIsTsaStateSceneStopped : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 14;

    explicit Frlk_TsaConditionIsTsaStateSceneStopped(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
