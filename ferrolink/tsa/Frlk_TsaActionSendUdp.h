#pragma once

#include "Frlk_TsaAction.h"

#include <cstdint>

// Action "send udp" of a stand-alone show.
class Frlk_TsaActionSendUdp : public Frlk_TsaAction
{
public:
    static constexpr int Type = 34;

    Frlk_TsaActionSendUdp() : Frlk_TsaAction(Type, nullptr) {}
    void setIpAddress(const Frlk_WString &address) { setText("ipAddress", address); }
    void setUdpPort(uint16_t port) { setInt("udpPort", port); }
    // The payload: raw bytes or a text (sent as UTF-8).
    void setSendBuffer(const Frlk_ByteArray &bytes) { setBytes("payload", bytes); }
    void setSendBuffer(const Frlk_WString &text) { setText("payload", text); }
};
