#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene pause" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateScenePause : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 9;

    explicit Frlk_TsaConditionOnTsaStateScenePause(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
