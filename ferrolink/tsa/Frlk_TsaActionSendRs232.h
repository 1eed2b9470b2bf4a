#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "send rs 2 3 2" of a stand-alone show.
class Frlk_TsaActionSendRs232 : public Frlk_TsaAction
{
public:
    static constexpr int Type = 35;

    Frlk_TsaActionSendRs232() : Frlk_TsaAction(Type, nullptr) {}
    void setRs232Port(uint16_t port) { setInt("rs232Port", port); }
    // The payload: raw bytes or a text (sent as UTF-8).
    void setSendBuffer(const Frlk_ByteArray &bytes) { setBytes("payload", bytes); }
    void setSendBuffer(const Frlk_WString &text) { setText("payload", text); }
};
