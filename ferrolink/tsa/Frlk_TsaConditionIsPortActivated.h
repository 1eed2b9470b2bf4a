#pragma once

#include "Frlk_TsaConditionPort.h"

// Condition "is port activated" of a stand-alone show.
class Frlk_TsaConditionIsPortActivated : public Frlk_TsaConditionPort
{
public:
    static constexpr int Type = 5;

    Frlk_TsaConditionIsPortActivated() : Frlk_TsaConditionPort(Type) {}
};
