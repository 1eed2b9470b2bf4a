#pragma once

#include "Frlk_TsaConditionZone.h"

// Condition "is tsa state zone playing" of a stand-alone show.
class Frlk_TsaConditionIsTsaStateZonePlaying : public Frlk_TsaConditionZone
{
public:
    static constexpr int Type = 15;

    explicit Frlk_TsaConditionIsTsaStateZonePlaying(Frlk_TsaShow *show) : Frlk_TsaConditionZone(Type, show) {}
};
