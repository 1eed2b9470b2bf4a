#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene cancel" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateSceneCancel : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 10;

    explicit Frlk_TsaConditionOnTsaStateSceneCancel(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
