#pragma once

#include "Frlk_TsaConditionZone.h"

// Condition "on tsa state zone stop" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateZoneStop : public Frlk_TsaConditionZone
{
public:
    static constexpr int Type = 16;

    explicit Frlk_TsaConditionOnTsaStateZoneStop(Frlk_TsaShow *show) : Frlk_TsaConditionZone(Type, show) {}
};
