#pragma once

#include "Frlk_TsaCondition.h"

// Condition "on tsa state show unload" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateShowUnload : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 27;

    Frlk_TsaConditionOnTsaStateShowUnload() : Frlk_TsaCondition(Type, nullptr) {}
};
