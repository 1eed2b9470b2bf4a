#pragma once

#include "Frlk_TsaConditionScene.h"

// Condition "on tsa state scene end" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateSceneEnd : public Frlk_TsaConditionScene
{
public:
    static constexpr int Type = 11;

    explicit Frlk_TsaConditionOnTsaStateSceneEnd(Frlk_TsaShow *show) : Frlk_TsaConditionScene(Type, show) {}
};
