#pragma once

#include "Frlk_TsaConditionPort.h"

// Condition "on port rise up" of a stand-alone show.
class Frlk_TsaConditionOnPortRiseUp : public Frlk_TsaConditionPort
{
public:
    static constexpr int Type = 2;

    Frlk_TsaConditionOnPortRiseUp() : Frlk_TsaConditionPort(Type) {}
};
