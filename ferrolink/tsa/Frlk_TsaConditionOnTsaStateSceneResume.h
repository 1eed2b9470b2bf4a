#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene resume" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateSceneResume : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 7;

    explicit Frlk_TsaConditionOnTsaStateSceneResume(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
