#pragma once

#include "Frlk_TsaCondition.h"

#include <cstdint>

// A condition on a user variable of the show.
class Frlk_TsaConditionVariable : public Frlk_TsaCondition
{
public:
    // The user variable of the show watched.
    void setVariableName(const Frlk_WString &name) { setText("variable", name); }
    Frlk_WString getVariableName() const { return getText("variable"); }

protected:
    Frlk_TsaConditionVariable(int type) : Frlk_TsaCondition(type, nullptr) {}
};
