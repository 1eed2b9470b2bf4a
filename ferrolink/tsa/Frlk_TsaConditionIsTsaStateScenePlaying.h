#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "is tsa state scene playing" of a stand-alone show.
class Frlk_TsaConditionIsTsaStateScenePlaying : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 12;

    explicit Frlk_TsaConditionIsTsaStateScenePlaying(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
