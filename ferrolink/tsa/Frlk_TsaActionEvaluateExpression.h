#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "evaluate expression" of a stand-alone show.
class Frlk_TsaActionEvaluateExpression : public Frlk_TsaAction
{
public:
    static constexpr int Type = 33;

    // Evaluates the expression of the user variable of that name.
    explicit Frlk_TsaActionEvaluateExpression(const Frlk_WString &variableName) : Frlk_TsaAction(Type, nullptr)
    {
        setText("variable", variableName);
    }
};
