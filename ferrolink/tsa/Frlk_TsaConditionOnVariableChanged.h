#pragma once

#include "Frlk_TsaConditionVariable.h"

// Condition "on variable changed" of a stand-alone show.
class Frlk_TsaConditionOnVariableChanged : public Frlk_TsaConditionVariable
{
public:
    static constexpr int Type = 24;

    Frlk_TsaConditionOnVariableChanged() : Frlk_TsaConditionVariable(Type) {}
};
