#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene start" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateSceneStart : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 6;

    explicit Frlk_TsaConditionOnTsaStateSceneStart(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
