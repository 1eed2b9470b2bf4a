#pragma once

#include "Frlk_TsaConditionVariable.h"

// Condition "is variable value" of a stand-alone show.
class Frlk_TsaConditionIsVariableValue : public Frlk_TsaConditionVariable
{
public:
    static constexpr int Type = 25;

    Frlk_TsaConditionIsVariableValue() : Frlk_TsaConditionVariable(Type) {}
};
