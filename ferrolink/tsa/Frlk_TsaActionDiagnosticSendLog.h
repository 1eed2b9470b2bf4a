#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "diagnostic send log" of a stand-alone show.
class Frlk_TsaActionDiagnosticSendLog : public Frlk_TsaAction
{
public:
    static constexpr int Type = 32;

    Frlk_TsaActionDiagnosticSendLog() : Frlk_TsaAction(Type, nullptr) {}
    void setLogMessage(const Frlk_WString &message) { setText("message", message); }
};
