#pragma once

#include "Frlk_TsaConditionPort.h"

// Condition "on port change to value" of a stand-alone show.
class Frlk_TsaConditionOnPortChangeToValue : public Frlk_TsaConditionPort
{
public:
    static constexpr int Type = 3;

    Frlk_TsaConditionOnPortChangeToValue() : Frlk_TsaConditionPort(Type) {}
};
