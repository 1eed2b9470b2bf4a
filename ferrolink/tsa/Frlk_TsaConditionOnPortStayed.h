#pragma once

#include "Frlk_TsaConditionPort.h"

// Condition "on port stayed" of a stand-alone show.
class Frlk_TsaConditionOnPortStayed : public Frlk_TsaConditionPort
{
public:
    static constexpr int Type = 4;

    Frlk_TsaConditionOnPortStayed() : Frlk_TsaConditionPort(Type) {}
};
