#pragma once

#include "Frlk_DaliDestination.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_Object.h"

#include <cstdint>
#include <functional>
#include <memory>

// Whatever DALI commands can be addressed to on one bus: one gear
// (Frlk_DaliFixture), a group (Frlk_DaliGroup) or every gear
// (Frlk_DaliBroadcast). Each send answers whether the frames went out; false
// with the reason in the last error (bus gone 14, device not open 12, bus
// not powered 219, bad value 3). Colour commands (device type 8, IEC
// 62386-209) are preceded by ENABLE DEVICE TYPE 8; 16-bit values go
// through DTR1:DTR0 first.
class Frlk_DaliTarget : public Frlk_Object
{
public:
    ~Frlk_DaliTarget() override;

    Frlk_DaliTarget(const Frlk_DaliTarget &) = delete;
    Frlk_DaliTarget &operator=(const Frlk_DaliTarget &) = delete;

    // The bus of the target; empty once the bus is gone.
    std::shared_ptr<Frlk_DaliUniverse> getParentUniverse() const { return m_universe.lock(); }
    // Where the target's commands go.
    virtual Frlk_DaliDestination getDestination() const = 0;

    // IEC 62386-102 level commands.
    bool sendOff();
    bool sendUp();
    bool sendDown();
    bool sendStepUp();
    bool sendStepDown();
    bool sendRecallMaxLevel();
    bool sendRecallMinLevel();
    bool sendStepDownAndOff();
    bool sendOnAndStepUp();
    bool sendEnableDapcSequence();
    bool sendGoToLastActiveLevel();
    bool sendContinuousUp();
    bool sendContinuousDown();
    // Scene 0-15.
    bool sendGoToScene(int64_t scene);
    // Level 0-254; 255 stops a running fade.
    bool sendDapc(int level);

    // IEC 62386-209 colour commands.
    bool sendActivate();
    bool sendColourTemperatureStepCooler();
    bool sendColourTemperatureStepWarmer();
    bool sendXStepUp();
    bool sendXStepDown();
    bool sendYStepUp();
    bool sendYStepDown();
    bool sendSetTemporaryX(uint16_t x);
    bool sendSetTemporaryY(uint16_t y);
    // Mirek; 65535 (MASK) leaves the colour temperature as it is.
    bool sendSetTemporaryColourTemperature(uint16_t mirek);
    // Levels 0-255 each (255 MASK).
    bool sendSetTemporaryRgbDimLevel(int red, int green, int blue);
    bool sendSetTemporaryWafDimLevel(int white, int amber, int freeColour);
    // Level 0-65535 of primary n (0-5).
    bool sendSetTemporaryPrimaryNDimLevel(int level, int n);

    // Address byte of a frame for a destination (selector bit set for
    // commands, clear for DAPC); false with error 3 for a destination
    // without bus address.
    static bool addressByteOf(const Frlk_DaliDestination &destination, bool command, uint8_t &addressByte);

protected:
    explicit Frlk_DaliTarget(const std::weak_ptr<Frlk_DaliUniverse> &universe);

    // Address byte of a command frame (selector bit set) for the current
    // destination; false (error set) when the target has no address.
    bool commandAddress(uint8_t &addressByte) const;
    // One command frame to this target (twice when asked).
    bool sendCommand(uint8_t opcode, bool twice = false);
    // An extended command of device type 8, after ENABLE DEVICE TYPE 8 and
    // whatever `before` sends (data transfer registers).
    bool sendColourCommand(uint8_t opcode,
                           const std::function<bool(Frlk_DaliUniverse::Transaction &)> &before = nullptr);

private:
    std::weak_ptr<Frlk_DaliUniverse> m_universe;
};
