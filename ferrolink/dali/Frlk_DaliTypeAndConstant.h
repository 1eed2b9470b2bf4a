#pragma once

#include "Frlk_DaliDestination.h"
#include "Frlk_DaliLevelPreset.h"
#include "Frlk_Version.h"

#include <cstdint>
#include <string>
#include <vector>

// DALI vocabulary of the library: the command tables (IEC 62386-102 control
// gear commands, IEC 62386-103 control device commands, the device-type 6
// (IEC 62386-207) and device-type 8 (IEC 62386-209) extended commands) and
// the enumerations of buses, discovery and gear types. Everything is static.
class Frlk_DaliTypeAndConstant
{
public:
    using Frlk_DaliDestination = ::Frlk_DaliDestination;
    using Frlk_DaliLevelPreset = ::Frlk_DaliLevelPreset;

    // One id space for every command of the standard table, 0-295:
    //   0 none; 1 DAPC; 2-12 opcodes 0x00-0x0A; 13-28 GO TO SCENE 0-15;
    //   29-155 configuration commands and queries 0x20-0xC5; 156-186 the
    //   application-extended opcodes 0xE0-0xFE (their device-type forms are
    //   in the DT6 and DT8 tables); 187 QUERY EXTENDED VERSION NUMBER;
    //   188-205 special commands; 206-291 control device commands (24-bit
    //   frames); 292-293 CONTINUOUS UP/DOWN; 294-295 16-bit data transfer
    //   (DTR1:DTR0, DTR2:DTR1).
    enum Frlk_DaliCommandId : int {
        DCI_NONE = 0,
        DCI_DAPC = 1,
        DCI_OFF = 2,
        DCI_UP = 3,
        DCI_DOWN = 4,
        DCI_STEP_UP = 5,
        DCI_STEP_DOWN = 6,
        DCI_RECALL_MAX_LEVEL = 7,
        DCI_RECALL_MIN_LEVEL = 8,
        DCI_STEP_DOWN_AND_OFF = 9,
        DCI_ON_AND_STEP_UP = 10,
        DCI_ENABLE_DAPC_SEQUENCE = 11,
        DCI_GO_TO_LAST_ACTIVE_LEVEL = 12,
        DCI_GO_TO_SCENE_0 = 13,
        DCI_GO_TO_SCENE_15 = 28,
        DCI_RESET = 29,
        DCI_APP_EXT_FIRST = 156,
        DCI_APP_EXT_LAST = 186,
        DCI_QUERY_EXTENDED_VERSION_NUMBER = 187,
        DCI_TERMINATE = 188,
        DCI_DTR0 = 189,
        DCI_INITIALISE = 190,
        DCI_RANDOMISE = 191,
        DCI_COMPARE = 192,
        DCI_WITHDRAW = 193,
        DCI_PING = 194,
        DCI_SEARCHADDRH = 195,
        DCI_SEARCHADDRM = 196,
        DCI_SEARCHADDRL = 197,
        DCI_PROGRAM_SHORT_ADDRESS = 198,
        DCI_VERIFY_SHORT_ADDRESS = 199,
        DCI_QUERY_SHORT_ADDRESS = 200,
        DCI_ENABLE_DEVICE_TYPE = 201,
        DCI_DTR1 = 202,
        DCI_DTR2 = 203,
        DCI_WRITE_MEMORY_LOCATION = 204,
        DCI_WRITE_MEMORY_LOCATION_NO_REPLY = 205,
        DCI_DEVICE_FIRST = 206,
        DCI_DEVICE_LAST = 291,
        DCI_CONTINUOUS_UP = 292,
        DCI_CONTINUOUS_DOWN = 293,
        DCI_DTR1_DTR0 = 294,
        DCI_DTR2_DTR1 = 295,
        DCI_COUNT = 296
    };
    // Device-type 6 commands 0-23 (commands, then queries).
    enum Frlk_DaliCommandDt6Id : int { DT6_FIRST = 0, DT6_LAST = 23, DT6_COUNT = 24 };
    // Device-type 8 commands 0-27 (commands, then queries).
    enum Frlk_DaliCommandDt8Id : int { DT8_FIRST = 0, DT8_LAST = 27, DT8_COUNT = 28 };

    enum Frlk_DaliCommandType : int {
        CT_UNKNOWN = 0,
        CT_LEVEL = 1,
        CT_STANDARD = 2,
        CT_STANDARD_APPEXT = 3,
        CT_SPECIAL = 4,
        CT_SPECIAL_2BYTES = 5
    };
    enum Frlk_DaliFrameFormat : int { FF_UNKNOWN = 0, FF_CONTROLGEAR = 2, FF_CONTROLDEVICE = 3 };
    enum Frlk_DaliAnswerType : int {
        NO_ANSWER = 0,
        VALUE_ANSWER = 1,
        VALUE_OR_NO_ANSWER = 2,
        BOOL_ANSWER = 3,
        BOOL_ANSWER_WITH_COLLISIONS = 4
    };
    enum Frlk_DaliBusStatus : int {
        BS_UNKNOWN = 0,
        BS_IDLE = 1,
        BS_TRANSMIT = 2,
        BS_BUSY = 3,
        BS_POWER_DOWN = 4,
        BS_CALIBRATE = 5
    };
    enum Frlk_DaliDiscoveryMode : int {
        // Every gear gets a new short address, from 0 up.
        DDM_FULL = 0,
        // Only gear without a short address gets one (a free one).
        DDM_PARTIAL = 1,
        // Nothing is addressed: the gear at short addresses 0-63 is read.
        DDM_PASSIVE = 2
    };
    // DALI device types of control gear (IEC 62386-2xx parts).
    enum Frlk_DaliFixtureType : int {
        DFT_FLUORESCENT = 0,
        DFT_EMERGENCY = 1,
        DFT_DISCHARGE = 2,
        DFT_LOW_VOLTAGE_HALOGEN = 3,
        DFT_INCANDESCENT = 4,
        DFT_DC_CONVERTER = 5,
        DFT_LED = 6,
        DFT_SWITCHING = 7,
        DFT_COLOUR = 8,
        // Any gear (a command for every device type).
        DFT_ANY = 253
    };

    struct Frlk_DaliCommandInfos
    {
        Frlk_DaliCommandId id;
        uint8_t code;
        const char *name;
        Frlk_DaliCommandType type;
        Frlk_DaliFrameFormat frameFormat;
        Frlk_DaliAnswerType answer;
        bool sendTwice;
    };
    struct Frlk_DaliCommandDt6Infos
    {
        Frlk_DaliCommandDt6Id id;
        uint8_t code;
        const char *name;
        Frlk_DaliAnswerType answer;
        bool sendTwice;
    };
    struct Frlk_DaliCommandDt8Infos
    {
        Frlk_DaliCommandDt8Id id;
        uint8_t code;
        const char *name;
        Frlk_DaliAnswerType answer;
        bool sendTwice;
    };

    // Records. An id out of range gives the record of id 0 (for the DT
    // tables: an all-zero record with an empty name) and sets error 7.
    static Frlk_DaliCommandInfos getDaliCommandInfos(Frlk_DaliCommandId id);
    static Frlk_DaliCommandDt6Infos getDaliCommandDt6Infos(Frlk_DaliCommandDt6Id id);
    static Frlk_DaliCommandDt8Infos getDaliCommandDt8Infos(Frlk_DaliCommandDt8Id id);
    // The standard-table id of the opcode a DT6 or DT8 command uses (an
    // application-extended id, or 187 for QUERY EXTENDED VERSION NUMBER);
    // DCI_NONE for an id out of range.
    static Frlk_DaliCommandId getDaliCommandIdFromDt6CommandId(Frlk_DaliCommandDt6Id id);
    static Frlk_DaliCommandId getDaliCommandIdFromDt8CommandId(Frlk_DaliCommandDt8Id id);

    // Per-id getters of the standard table (an id out of range answers as
    // id 0: "NONE", unknown, no answer).
    static const char *getDaliCommandName(int id);
    static Frlk_DaliCommandType getDaliCommandType(int id);
    static Frlk_DaliFrameFormat getDaliFrameFormat(int id);
    static Frlk_DaliAnswerType getDaliCommandAnswerType(int id);
    static uint8_t getDaliCommandCode(int id);
    static bool isDaliCommandSentTwice(int id);
    // Number of the device-type 6 command (1-5) or device-type 8 command
    // (1-21) that an application-extended id stands for; 0 for none (other
    // ids, and the queries, which are no numbered extended commands).
    static int getDaliAppExtDt6CommandId(int id);
    static int getDaliAppExtDt8CommandId(int id);

    static int daliMaxGroupsOnBus() { return 16; }
    static int daliMaxScenesInGear() { return 16; }
    static int daliMaxGearOnBus() { return 64; }
    // A gear's DALI version byte: major in bits 7-2, minor in bits 1-0.
    static Frlk_Version getDaliVersion(uint8_t raw) { return Frlk_Version(raw >> 2, raw & 0x03); }
    static std::string getDaliFixtureTypeName(int deviceType);
};

using Frlk_DaliCommandId = Frlk_DaliTypeAndConstant::Frlk_DaliCommandId;

// What a gear says about its device types: the device-type list (one byte
// per type, in the order the gear reports them), and the settings of the
// device-type 6 and 8 parts it has.
struct Frlk_DaliDeviceTypeInfos
{
    std::vector<uint8_t> deviceTypes;
    // Device type 6: dimming curve (0 logarithmic, 1 linear), fast fade time
    // (0 off, 4-27 in 25 ms steps) and the gear's shortest fast fade time.
    uint8_t dimmingCurve = 0;
    uint8_t fastFadeTime = 0;
    uint8_t minFastFadeTime = 0;
    // Device type 8: colour type features (bit 0 xy, bit 1 colour
    // temperature, bits 2-4 primaries, bits 5-7 RGBWAF channels).
    uint8_t colourTypeFeatures = 0;

    bool hasDeviceType(int type) const
    {
        for (uint8_t t : deviceTypes) {
            if (t == type)
                return true;
        }
        return false;
    }
    bool operator==(const Frlk_DaliDeviceTypeInfos &o) const
    {
        return deviceTypes == o.deviceTypes && dimmingCurve == o.dimmingCurve && fastFadeTime == o.fastFadeTime
               && minFastFadeTime == o.minFastFadeTime && colourTypeFeatures == o.colourTypeFeatures;
    }
};
