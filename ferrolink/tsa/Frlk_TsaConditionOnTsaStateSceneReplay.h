#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene replay" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateSceneReplay : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 8;

    explicit Frlk_TsaConditionOnTsaStateSceneReplay(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
