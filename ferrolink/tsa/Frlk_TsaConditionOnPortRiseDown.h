#pragma once

#include "Frlk_TsaConditionPort.h"

// Condition "on port rise down" of a stand-alone show.
class Frlk_TsaConditionOnPortRiseDown : public Frlk_TsaConditionPort
{
public:
    static constexpr int Type = 1;

    Frlk_TsaConditionOnPortRiseDown() : Frlk_TsaConditionPort(Type) {}
};
