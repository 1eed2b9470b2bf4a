#pragma once

#include "Frlk_TsaCondition.h"

// Condition "on tsa state show load" of a stand-alone show.
class Frlk_TsaConditionOnTsaStateShowLoad : public Frlk_TsaCondition
{
public:
    static constexpr int Type = 26;

    Frlk_TsaConditionOnTsaStateShowLoad() : Frlk_TsaCondition(Type, nullptr) {}
};
