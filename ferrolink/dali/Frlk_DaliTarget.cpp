#include "Frlk_DaliTarget.h"

#include "Frlk_DaliUniverse.h"

#include <string>

namespace {

// Command opcodes of IEC 62386-102 and, after ENABLE DEVICE TYPE 8, of
// IEC 62386-209.
constexpr uint8_t FRLK_DALIT_GO_TO_SCENE = 0x10;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_X = 0xE0;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_Y = 0xE1;
constexpr uint8_t FRLK_DALIT_ACTIVATE = 0xE2;
constexpr uint8_t FRLK_DALIT_X_STEP_UP = 0xE3;
constexpr uint8_t FRLK_DALIT_X_STEP_DOWN = 0xE4;
constexpr uint8_t FRLK_DALIT_Y_STEP_UP = 0xE5;
constexpr uint8_t FRLK_DALIT_Y_STEP_DOWN = 0xE6;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_TC = 0xE7;
constexpr uint8_t FRLK_DALIT_TC_STEP_COOLER = 0xE8;
constexpr uint8_t FRLK_DALIT_TC_STEP_WARMER = 0xE9;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_PRIMARY_N = 0xEA;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_RGB = 0xEB;
constexpr uint8_t FRLK_DALIT_SET_TEMPORARY_WAF = 0xEC;

bool frlkDaliTByteRange(int v, const char *what)
{
    if (v >= 0 && v <= 255)
        return true;
    FRLK_SET_ERROR(Frlk_Error_InvalidParameter, std::string(what) + " " + std::to_string(v) + " out of 0-255");
    return false;
}

} // namespace

Frlk_DaliTarget::Frlk_DaliTarget(const std::weak_ptr<Frlk_DaliUniverse> &universe) : m_universe(universe)
{
}

Frlk_DaliTarget::~Frlk_DaliTarget() = default;

bool Frlk_DaliTarget::addressByteOf(const Frlk_DaliDestination &d, bool command, uint8_t &out)
{
    const uint8_t selector = command ? 1 : 0;
    switch (d.type) {
    case Frlk_DaliDestination::ShortAddress:
        if (d.address > 63)
            break;
        out = uint8_t(d.address << 1 | selector);
        return true;
    case Frlk_DaliDestination::Group:
        if (d.address > 15)
            break;
        out = uint8_t(0x80 | d.address << 1 | selector);
        return true;
    case Frlk_DaliDestination::BroadcastUnaddressed: out = uint8_t(0xFC | selector); return true;
    case Frlk_DaliDestination::Broadcast: out = uint8_t(0xFE | selector); return true;
    default: break;
    }
    FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No DALI address for destination type " + std::to_string(d.type)
                                                    + ", address " + std::to_string(d.address));
    return false;
}

bool Frlk_DaliTarget::commandAddress(uint8_t &addressByte) const
{
    return addressByteOf(getDestination(), true, addressByte);
}

bool Frlk_DaliTarget::sendCommand(uint8_t opcode, bool twice)
{
    std::shared_ptr<Frlk_DaliUniverse> u = m_universe.lock();
    if (!u) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        return false;
    }
    return u->runOnBus([&](Frlk_DaliUniverse::Transaction &t) {
        uint8_t a = 0;
        if (!commandAddress(a))
            return false;
        return twice ? t.sendTwice(a, opcode) : t.send(a, opcode);
    });
}

bool Frlk_DaliTarget::sendColourCommand(uint8_t opcode,
                                        const std::function<bool(Frlk_DaliUniverse::Transaction &)> &before)
{
    std::shared_ptr<Frlk_DaliUniverse> u = m_universe.lock();
    if (!u) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        return false;
    }
    return u->runOnBus([&](Frlk_DaliUniverse::Transaction &t) {
        uint8_t a = 0;
        if (!commandAddress(a))
            return false;
        if (before && !before(t))
            return false;
        return t.enableDeviceType(8) && t.send(a, opcode);
    });
}

bool Frlk_DaliTarget::sendOff() { return sendCommand(0x00); }
bool Frlk_DaliTarget::sendUp() { return sendCommand(0x01); }
bool Frlk_DaliTarget::sendDown() { return sendCommand(0x02); }
bool Frlk_DaliTarget::sendStepUp() { return sendCommand(0x03); }
bool Frlk_DaliTarget::sendStepDown() { return sendCommand(0x04); }
bool Frlk_DaliTarget::sendRecallMaxLevel() { return sendCommand(0x05); }
bool Frlk_DaliTarget::sendRecallMinLevel() { return sendCommand(0x06); }
bool Frlk_DaliTarget::sendStepDownAndOff() { return sendCommand(0x07); }
bool Frlk_DaliTarget::sendOnAndStepUp() { return sendCommand(0x08); }
bool Frlk_DaliTarget::sendEnableDapcSequence() { return sendCommand(0x09); }
bool Frlk_DaliTarget::sendGoToLastActiveLevel() { return sendCommand(0x0A); }
bool Frlk_DaliTarget::sendContinuousUp() { return sendCommand(0x0B); }
bool Frlk_DaliTarget::sendContinuousDown() { return sendCommand(0x0C); }

bool Frlk_DaliTarget::sendGoToScene(int64_t scene)
{
    if (scene < 0 || scene > 15) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Scene " + std::to_string(scene) + " out of 0-15");
        return false;
    }
    return sendCommand(uint8_t(FRLK_DALIT_GO_TO_SCENE + scene));
}

bool Frlk_DaliTarget::sendDapc(int level)
{
    if (!frlkDaliTByteRange(level, "Level"))
        return false;
    std::shared_ptr<Frlk_DaliUniverse> u = m_universe.lock();
    if (!u) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        return false;
    }
    return u->runOnBus([&](Frlk_DaliUniverse::Transaction &t) {
        uint8_t a = 0;
        return addressByteOf(getDestination(), false, a) && t.send(a, uint8_t(level));
    });
}

bool Frlk_DaliTarget::sendActivate() { return sendColourCommand(FRLK_DALIT_ACTIVATE); }
bool Frlk_DaliTarget::sendColourTemperatureStepCooler() { return sendColourCommand(FRLK_DALIT_TC_STEP_COOLER); }
bool Frlk_DaliTarget::sendColourTemperatureStepWarmer() { return sendColourCommand(FRLK_DALIT_TC_STEP_WARMER); }
bool Frlk_DaliTarget::sendXStepUp() { return sendColourCommand(FRLK_DALIT_X_STEP_UP); }
bool Frlk_DaliTarget::sendXStepDown() { return sendColourCommand(FRLK_DALIT_X_STEP_DOWN); }
bool Frlk_DaliTarget::sendYStepUp() { return sendColourCommand(FRLK_DALIT_Y_STEP_UP); }
bool Frlk_DaliTarget::sendYStepDown() { return sendColourCommand(FRLK_DALIT_Y_STEP_DOWN); }

bool Frlk_DaliTarget::sendSetTemporaryX(uint16_t x)
{
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_X,
                             [x](Frlk_DaliUniverse::Transaction &t) { return t.dtr16(x); });
}

bool Frlk_DaliTarget::sendSetTemporaryY(uint16_t y)
{
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_Y,
                             [y](Frlk_DaliUniverse::Transaction &t) { return t.dtr16(y); });
}

bool Frlk_DaliTarget::sendSetTemporaryColourTemperature(uint16_t mirek)
{
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_TC,
                             [mirek](Frlk_DaliUniverse::Transaction &t) { return t.dtr16(mirek); });
}

bool Frlk_DaliTarget::sendSetTemporaryRgbDimLevel(int red, int green, int blue)
{
    if (!frlkDaliTByteRange(red, "Red") || !frlkDaliTByteRange(green, "Green") || !frlkDaliTByteRange(blue, "Blue"))
        return false;
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_RGB, [&](Frlk_DaliUniverse::Transaction &t) {
        return t.dtr0(uint8_t(red)) && t.dtr1(uint8_t(green)) && t.dtr2(uint8_t(blue));
    });
}

bool Frlk_DaliTarget::sendSetTemporaryWafDimLevel(int white, int amber, int freeColour)
{
    if (!frlkDaliTByteRange(white, "White") || !frlkDaliTByteRange(amber, "Amber")
        || !frlkDaliTByteRange(freeColour, "Free colour"))
        return false;
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_WAF, [&](Frlk_DaliUniverse::Transaction &t) {
        return t.dtr0(uint8_t(white)) && t.dtr1(uint8_t(amber)) && t.dtr2(uint8_t(freeColour));
    });
}

bool Frlk_DaliTarget::sendSetTemporaryPrimaryNDimLevel(int level, int n)
{
    if (level < 0 || level > 0xFFFF || n < 0 || n > 5) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Primary " + std::to_string(n) + " level " + std::to_string(level)
                                                        + " out of range (primaries 0-5, levels 0-65535)");
        return false;
    }
    return sendColourCommand(FRLK_DALIT_SET_TEMPORARY_PRIMARY_N, [&](Frlk_DaliUniverse::Transaction &t) {
        return t.dtr16(uint16_t(level)) && t.dtr2(uint8_t(n));
    });
}
