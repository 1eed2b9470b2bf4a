/*
 * Serves the fixed facts about DALI commands (opcode, name, kind, frame format, expected answer,
 * whether to send twice) from three constant tables, one for the standard commands and one each
 * for device types 6 and 8. A lookup checks its number against the table size and then uses it as
 * the row index, so a row's position must equal its id. Two translations link the tables through
 * the opcode: a device-type id leads to the generic standard id, and a generic id leads back to a
 * device-type command number. The tables are const, so lookups share no changing state and need no
 * order of calls.
 */
#include "Frlk_DaliTypeAndConstant.h"

#include "Frlk_Object.h"

#include <string>

namespace {

using FrlkDaliTc = Frlk_DaliTypeAndConstant;


// Standard table, indexed by id. Names are unique within the table.
const FrlkDaliTc::Frlk_DaliCommandInfos frlkDaliTcCommands[FrlkDaliTc::DCI_COUNT] = {
    {FrlkDaliTc::Frlk_DaliCommandId(0), 0x00, "NONE", FrlkDaliTc::CT_UNKNOWN, FrlkDaliTc::FF_UNKNOWN, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(1), 0x00, "DAPC", FrlkDaliTc::CT_LEVEL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(2), 0x00, "OFF", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(3), 0x01, "UP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(4), 0x02, "DOWN", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(5), 0x03, "STEP_UP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(6), 0x04, "STEP_DOWN", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(7), 0x05, "RECALL_MAX_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(8), 0x06, "RECALL_MIN_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(9), 0x07, "STEP_DOWN_AND_OFF", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(10), 0x08, "ON_AND_STEP_UP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(11), 0x09, "ENABLE_DAPC_SEQUENCE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(12), 0x0A, "GO_TO_LAST_ACTIVE_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(13), 0x10, "GO_TO_SCENE_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(14), 0x11, "GO_TO_SCENE_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(15), 0x12, "GO_TO_SCENE_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(16), 0x13, "GO_TO_SCENE_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(17), 0x14, "GO_TO_SCENE_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(18), 0x15, "GO_TO_SCENE_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(19), 0x16, "GO_TO_SCENE_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(20), 0x17, "GO_TO_SCENE_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(21), 0x18, "GO_TO_SCENE_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(22), 0x19, "GO_TO_SCENE_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(23), 0x1A, "GO_TO_SCENE_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(24), 0x1B, "GO_TO_SCENE_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(25), 0x1C, "GO_TO_SCENE_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(26), 0x1D, "GO_TO_SCENE_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(27), 0x1E, "GO_TO_SCENE_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(28), 0x1F, "GO_TO_SCENE_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(29), 0x20, "RESET", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(30), 0x21, "STORE_ACTUAL_LEVEL_IN_DTR0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(31), 0x22, "SAVE_PERSISTENT_VARIABLES", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(32), 0x23, "SET_OPERATING_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(33), 0x24, "RESET_MEMORY_BANK", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(34), 0x25, "IDENTIFY_DEVICE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(35), 0x2A, "SET_MAX_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(36), 0x2B, "SET_MIN_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(37), 0x2C, "SET_SYSTEM_FAILURE_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(38), 0x2D, "SET_POWER_ON_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(39), 0x2E, "SET_FADE_TIME", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(40), 0x2F, "SET_FADE_RATE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(41), 0x30, "SET_EXTENDED_FADE_TIME", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(42), 0x40, "SET_SCENE_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(43), 0x41, "SET_SCENE_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(44), 0x42, "SET_SCENE_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(45), 0x43, "SET_SCENE_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(46), 0x44, "SET_SCENE_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(47), 0x45, "SET_SCENE_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(48), 0x46, "SET_SCENE_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(49), 0x47, "SET_SCENE_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(50), 0x48, "SET_SCENE_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(51), 0x49, "SET_SCENE_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(52), 0x4A, "SET_SCENE_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(53), 0x4B, "SET_SCENE_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(54), 0x4C, "SET_SCENE_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(55), 0x4D, "SET_SCENE_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(56), 0x4E, "SET_SCENE_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(57), 0x4F, "SET_SCENE_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(58), 0x50, "REMOVE_FROM_SCENE_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(59), 0x51, "REMOVE_FROM_SCENE_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(60), 0x52, "REMOVE_FROM_SCENE_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(61), 0x53, "REMOVE_FROM_SCENE_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(62), 0x54, "REMOVE_FROM_SCENE_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(63), 0x55, "REMOVE_FROM_SCENE_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(64), 0x56, "REMOVE_FROM_SCENE_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(65), 0x57, "REMOVE_FROM_SCENE_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(66), 0x58, "REMOVE_FROM_SCENE_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(67), 0x59, "REMOVE_FROM_SCENE_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(68), 0x5A, "REMOVE_FROM_SCENE_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(69), 0x5B, "REMOVE_FROM_SCENE_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(70), 0x5C, "REMOVE_FROM_SCENE_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(71), 0x5D, "REMOVE_FROM_SCENE_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(72), 0x5E, "REMOVE_FROM_SCENE_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(73), 0x5F, "REMOVE_FROM_SCENE_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(74), 0x60, "ADD_TO_GROUP_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(75), 0x61, "ADD_TO_GROUP_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(76), 0x62, "ADD_TO_GROUP_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(77), 0x63, "ADD_TO_GROUP_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(78), 0x64, "ADD_TO_GROUP_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(79), 0x65, "ADD_TO_GROUP_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(80), 0x66, "ADD_TO_GROUP_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(81), 0x67, "ADD_TO_GROUP_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(82), 0x68, "ADD_TO_GROUP_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(83), 0x69, "ADD_TO_GROUP_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(84), 0x6A, "ADD_TO_GROUP_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(85), 0x6B, "ADD_TO_GROUP_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(86), 0x6C, "ADD_TO_GROUP_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(87), 0x6D, "ADD_TO_GROUP_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(88), 0x6E, "ADD_TO_GROUP_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(89), 0x6F, "ADD_TO_GROUP_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(90), 0x70, "REMOVE_FROM_GROUP_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(91), 0x71, "REMOVE_FROM_GROUP_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(92), 0x72, "REMOVE_FROM_GROUP_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(93), 0x73, "REMOVE_FROM_GROUP_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(94), 0x74, "REMOVE_FROM_GROUP_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(95), 0x75, "REMOVE_FROM_GROUP_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(96), 0x76, "REMOVE_FROM_GROUP_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(97), 0x77, "REMOVE_FROM_GROUP_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(98), 0x78, "REMOVE_FROM_GROUP_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(99), 0x79, "REMOVE_FROM_GROUP_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(100), 0x7A, "REMOVE_FROM_GROUP_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(101), 0x7B, "REMOVE_FROM_GROUP_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(102), 0x7C, "REMOVE_FROM_GROUP_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(103), 0x7D, "REMOVE_FROM_GROUP_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(104), 0x7E, "REMOVE_FROM_GROUP_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(105), 0x7F, "REMOVE_FROM_GROUP_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(106), 0x80, "SET_SHORT_ADDRESS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(107), 0x81, "ENABLE_WRITE_MEMORY", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(108), 0x90, "QUERY_STATUS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(109), 0x91, "QUERY_CONTROL_GEAR_PRESENT", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(110), 0x92, "QUERY_LAMP_FAILURE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(111), 0x93, "QUERY_LAMP_POWER_ON", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(112), 0x94, "QUERY_LIMIT_ERROR", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(113), 0x95, "QUERY_RESET_STATE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(114), 0x96, "QUERY_MISSING_SHORT_ADDRESS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(115), 0x97, "QUERY_VERSION_NUMBER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(116), 0x98, "QUERY_CONTENT_DTR0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(117), 0x99, "QUERY_DEVICE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(118), 0x9A, "QUERY_PHYSICAL_MINIMUM", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(119), 0x9B, "QUERY_POWER_FAILURE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(120), 0x9C, "QUERY_CONTENT_DTR1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(121), 0x9D, "QUERY_CONTENT_DTR2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(122), 0x9E, "QUERY_OPERATING_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(123), 0x9F, "QUERY_LIGHT_SOURCE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(124), 0xA0, "QUERY_ACTUAL_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(125), 0xA1, "QUERY_MAX_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(126), 0xA2, "QUERY_MIN_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(127), 0xA3, "QUERY_POWER_ON_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(128), 0xA4, "QUERY_SYSTEM_FAILURE_LEVEL", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(129), 0xA5, "QUERY_FADE_TIME_FADE_RATE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(130), 0xA6, "QUERY_MANUFACTURER_SPECIFIC_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(131), 0xA7, "QUERY_NEXT_DEVICE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(132), 0xA8, "QUERY_EXTENDED_FADE_TIME", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(133), 0xAA, "QUERY_CONTROL_GEAR_FAILURE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(134), 0xB0, "QUERY_SCENE_LEVEL_0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(135), 0xB1, "QUERY_SCENE_LEVEL_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(136), 0xB2, "QUERY_SCENE_LEVEL_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(137), 0xB3, "QUERY_SCENE_LEVEL_3", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(138), 0xB4, "QUERY_SCENE_LEVEL_4", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(139), 0xB5, "QUERY_SCENE_LEVEL_5", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(140), 0xB6, "QUERY_SCENE_LEVEL_6", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(141), 0xB7, "QUERY_SCENE_LEVEL_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(142), 0xB8, "QUERY_SCENE_LEVEL_8", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(143), 0xB9, "QUERY_SCENE_LEVEL_9", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(144), 0xBA, "QUERY_SCENE_LEVEL_10", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(145), 0xBB, "QUERY_SCENE_LEVEL_11", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(146), 0xBC, "QUERY_SCENE_LEVEL_12", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(147), 0xBD, "QUERY_SCENE_LEVEL_13", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(148), 0xBE, "QUERY_SCENE_LEVEL_14", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(149), 0xBF, "QUERY_SCENE_LEVEL_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(150), 0xC0, "QUERY_GROUPS_0_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(151), 0xC1, "QUERY_GROUPS_8_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(152), 0xC2, "QUERY_RANDOM_ADDRESS_H", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(153), 0xC3, "QUERY_RANDOM_ADDRESS_M", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(154), 0xC4, "QUERY_RANDOM_ADDRESS_L", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(155), 0xC5, "READ_MEMORY_LOCATION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(156), 0xE0, "APPLICATION_EXTENDED_COMMAND_E0", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(157), 0xE1, "APPLICATION_EXTENDED_COMMAND_E1", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(158), 0xE2, "APPLICATION_EXTENDED_COMMAND_E2", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(159), 0xE3, "APPLICATION_EXTENDED_COMMAND_E3", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(160), 0xE4, "APPLICATION_EXTENDED_COMMAND_E4", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(161), 0xE5, "APPLICATION_EXTENDED_COMMAND_E5", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(162), 0xE6, "APPLICATION_EXTENDED_COMMAND_E6", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(163), 0xE7, "APPLICATION_EXTENDED_COMMAND_E7", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(164), 0xE8, "APPLICATION_EXTENDED_COMMAND_E8", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(165), 0xE9, "APPLICATION_EXTENDED_COMMAND_E9", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(166), 0xEA, "APPLICATION_EXTENDED_COMMAND_EA", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(167), 0xEB, "APPLICATION_EXTENDED_COMMAND_EB", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(168), 0xEC, "APPLICATION_EXTENDED_COMMAND_EC", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(169), 0xED, "APPLICATION_EXTENDED_COMMAND_ED", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(170), 0xEE, "APPLICATION_EXTENDED_COMMAND_EE", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(171), 0xEF, "APPLICATION_EXTENDED_COMMAND_EF", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(172), 0xF0, "APPLICATION_EXTENDED_COMMAND_F0", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(173), 0xF1, "APPLICATION_EXTENDED_COMMAND_F1", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(174), 0xF2, "APPLICATION_EXTENDED_COMMAND_F2", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(175), 0xF3, "APPLICATION_EXTENDED_COMMAND_F3", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(176), 0xF4, "APPLICATION_EXTENDED_COMMAND_F4", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(177), 0xF5, "APPLICATION_EXTENDED_COMMAND_F5", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(178), 0xF6, "APPLICATION_EXTENDED_COMMAND_F6", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(179), 0xF7, "APPLICATION_EXTENDED_COMMAND_F7", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(180), 0xF8, "APPLICATION_EXTENDED_COMMAND_F8", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(181), 0xF9, "APPLICATION_EXTENDED_COMMAND_F9", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(182), 0xFA, "APPLICATION_EXTENDED_COMMAND_FA", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(183), 0xFB, "APPLICATION_EXTENDED_COMMAND_FB", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(184), 0xFC, "APPLICATION_EXTENDED_COMMAND_FC", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(185), 0xFD, "APPLICATION_EXTENDED_COMMAND_FD", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(186), 0xFE, "APPLICATION_EXTENDED_COMMAND_FE", FrlkDaliTc::CT_STANDARD_APPEXT, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(187), 0xFF, "QUERY_EXTENDED_VERSION_NUMBER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(188), 0xA1, "TERMINATE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(189), 0xA3, "DTR0", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(190), 0xA5, "INITIALISE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(191), 0xA7, "RANDOMISE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(192), 0xA9, "COMPARE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(193), 0xAB, "WITHDRAW", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(194), 0xAD, "PING", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(195), 0xB1, "SEARCHADDRH", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(196), 0xB3, "SEARCHADDRM", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(197), 0xB5, "SEARCHADDRL", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(198), 0xB7, "PROGRAM_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(199), 0xB9, "VERIFY_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(200), 0xBB, "QUERY_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(201), 0xC1, "ENABLE_DEVICE_TYPE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(202), 0xC3, "DTR1", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(203), 0xC5, "DTR2", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(204), 0xC7, "WRITE_MEMORY_LOCATION", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(205), 0xC9, "WRITE_MEMORY_LOCATION_NO_REPLY", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(206), 0x00, "DEVICE_IDENTIFY_DEVICE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(207), 0x01, "DEVICE_RESET_POWER_CYCLE_SEEN", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(208), 0x10, "DEVICE_RESET", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(209), 0x11, "DEVICE_RESET_MEMORY_BANK", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(210), 0x14, "DEVICE_SET_SHORT_ADDRESS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(211), 0x15, "DEVICE_ENABLE_WRITE_MEMORY", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(212), 0x16, "DEVICE_ENABLE_APPLICATION_CONTROLLER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(213), 0x17, "DEVICE_DISABLE_APPLICATION_CONTROLLER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(214), 0x18, "DEVICE_SET_OPERATING_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(215), 0x19, "DEVICE_ADD_TO_DEVICE_GROUPS_0_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(216), 0x1A, "DEVICE_ADD_TO_DEVICE_GROUPS_16_31", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(217), 0x1B, "DEVICE_REMOVE_FROM_DEVICE_GROUPS_0_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(218), 0x1C, "DEVICE_REMOVE_FROM_DEVICE_GROUPS_16_31", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(219), 0x1D, "DEVICE_START_QUICK_EXTENDED_ADDRESSING", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(220), 0x1E, "DEVICE_ENABLE_POWER_CYCLE_NOTIFICATION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(221), 0x1F, "DEVICE_DISABLE_POWER_CYCLE_NOTIFICATION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(222), 0x20, "DEVICE_SAVE_PERSISTENT_VARIABLES", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(223), 0x30, "DEVICE_QUERY_DEVICE_STATUS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(224), 0x31, "DEVICE_QUERY_APPLICATION_CONTROLLER_ERROR", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(225), 0x32, "DEVICE_QUERY_INPUT_DEVICE_ERROR", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(226), 0x33, "DEVICE_QUERY_MISSING_SHORT_ADDRESS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(227), 0x34, "DEVICE_QUERY_VERSION_NUMBER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(228), 0x35, "DEVICE_QUERY_NUMBER_OF_INSTANCES", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(229), 0x36, "DEVICE_QUERY_CONTENT_DTR0", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(230), 0x37, "DEVICE_QUERY_CONTENT_DTR1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(231), 0x38, "DEVICE_QUERY_CONTENT_DTR2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(232), 0x39, "DEVICE_QUERY_RANDOM_ADDRESS_H", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(233), 0x3A, "DEVICE_QUERY_RANDOM_ADDRESS_M", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(234), 0x3B, "DEVICE_QUERY_RANDOM_ADDRESS_L", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(235), 0x3C, "DEVICE_READ_MEMORY_LOCATION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(236), 0x3D, "DEVICE_QUERY_APPLICATION_CONTROL_ENABLED", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(237), 0x3E, "DEVICE_QUERY_OPERATING_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(238), 0x3F, "DEVICE_QUERY_MANUFACTURER_SPECIFIC_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(239), 0x40, "DEVICE_QUERY_QUIESCENT_MODE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(240), 0x41, "DEVICE_QUERY_DEVICE_GROUPS_0_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(241), 0x42, "DEVICE_QUERY_DEVICE_GROUPS_8_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(242), 0x43, "DEVICE_QUERY_DEVICE_GROUPS_16_23", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(243), 0x44, "DEVICE_QUERY_DEVICE_GROUPS_24_31", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(244), 0x45, "DEVICE_QUERY_POWER_CYCLE_NOTIFICATION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(245), 0x46, "DEVICE_QUERY_DEVICE_CAPABILITIES", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(246), 0x47, "DEVICE_QUERY_EXTENDED_VERSION_NUMBER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(247), 0x48, "DEVICE_QUERY_RESET_STATE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(248), 0x61, "DEVICE_SET_EVENT_PRIORITY", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(249), 0x62, "DEVICE_ENABLE_INSTANCE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(250), 0x63, "DEVICE_DISABLE_INSTANCE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(251), 0x64, "DEVICE_SET_PRIMARY_INSTANCE_GROUP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(252), 0x65, "DEVICE_SET_INSTANCE_GROUP_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(253), 0x66, "DEVICE_SET_INSTANCE_GROUP_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(254), 0x67, "DEVICE_SET_EVENT_SCHEME", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(255), 0x68, "DEVICE_SET_EVENT_FILTER", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(256), 0x80, "DEVICE_QUERY_INSTANCE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(257), 0x81, "DEVICE_QUERY_RESOLUTION", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(258), 0x82, "DEVICE_QUERY_INSTANCE_ERROR", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(259), 0x83, "DEVICE_QUERY_INSTANCE_STATUS", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(260), 0x84, "DEVICE_QUERY_EVENT_PRIORITY", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(261), 0x86, "DEVICE_QUERY_INSTANCE_ENABLED", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(262), 0x88, "DEVICE_QUERY_PRIMARY_INSTANCE_GROUP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(263), 0x89, "DEVICE_QUERY_INSTANCE_GROUP_1", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(264), 0x8A, "DEVICE_QUERY_INSTANCE_GROUP_2", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(265), 0x8B, "DEVICE_QUERY_EVENT_SCHEME", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(266), 0x8C, "DEVICE_QUERY_INPUT_VALUE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(267), 0x8D, "DEVICE_QUERY_INPUT_VALUE_LATCH", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(268), 0x8E, "DEVICE_QUERY_FEATURE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(269), 0x8F, "DEVICE_QUERY_NEXT_FEATURE_TYPE", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(270), 0x90, "DEVICE_QUERY_EVENT_FILTER_0_7", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(271), 0x91, "DEVICE_QUERY_EVENT_FILTER_8_15", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(272), 0x92, "DEVICE_QUERY_EVENT_FILTER_16_23", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(273), 0x00, "DEVICE_TERMINATE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(274), 0x01, "DEVICE_INITIALISE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(275), 0x02, "DEVICE_RANDOMISE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandId(276), 0x03, "DEVICE_COMPARE", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER_WITH_COLLISIONS, false},
    {FrlkDaliTc::Frlk_DaliCommandId(277), 0x04, "DEVICE_WITHDRAW", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(278), 0x05, "DEVICE_SEARCHADDRH", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(279), 0x06, "DEVICE_SEARCHADDRM", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(280), 0x07, "DEVICE_SEARCHADDRL", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(281), 0x08, "DEVICE_PROGRAM_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(282), 0x09, "DEVICE_VERIFY_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(283), 0x0A, "DEVICE_QUERY_SHORT_ADDRESS", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(284), 0x20, "DEVICE_WRITE_MEMORY_LOCATION", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(285), 0x21, "DEVICE_WRITE_MEMORY_LOCATION_NO_REPLY", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(286), 0x30, "DEVICE_DTR0", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(287), 0x31, "DEVICE_DTR1", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(288), 0x32, "DEVICE_DTR2", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(289), 0x33, "DEVICE_SEND_TESTFRAME", FrlkDaliTc::CT_SPECIAL, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(290), 0xC7, "DEVICE_DTR1_DTR0", FrlkDaliTc::CT_SPECIAL_2BYTES, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(291), 0xC9, "DEVICE_DTR2_DTR1", FrlkDaliTc::CT_SPECIAL_2BYTES, FrlkDaliTc::FF_CONTROLDEVICE, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(292), 0x0B, "CONTINUOUS_UP", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(293), 0x0C, "CONTINUOUS_DOWN", FrlkDaliTc::CT_STANDARD, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(294), 0xC3, "DTR1_DTR0", FrlkDaliTc::CT_SPECIAL_2BYTES, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandId(295), 0xC5, "DTR2_DTR1", FrlkDaliTc::CT_SPECIAL_2BYTES, FrlkDaliTc::FF_CONTROLGEAR, FrlkDaliTc::NO_ANSWER, false},
};

// Device-type 6 table (IEC 62386-207), indexed by DT6 id.
const FrlkDaliTc::Frlk_DaliCommandDt6Infos frlkDaliTcDt6Commands[FrlkDaliTc::DT6_COUNT] = {
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(0), 0xE0, "REFERENCE_SYSTEM_POWER (DT6)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(1), 0xE1, "ENABLE_CURRENT_PROTECTOR (DT6)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(2), 0xE2, "DISABLE_CURRENT_PROTECTOR (DT6)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(3), 0xE3, "SELECT_DIMMING_CURVE (DT6)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(4), 0xE4, "STORE_DTR_AS_FAST_FADE_TIME (DT6)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(5), 0xED, "QUERY_GEAR_TYPE (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(6), 0xEE, "QUERY_DIMMING_CURVE (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(7), 0xEF, "QUERY_POSSIBLE_OPERATING_MODES (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(8), 0xF0, "QUERY_FEATURES (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(9), 0xF1, "QUERY_FAILURE_STATUS (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(10), 0xF2, "QUERY_SHORT_CIRCUIT (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(11), 0xF3, "QUERY_OPEN_CIRCUIT (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(12), 0xF4, "QUERY_LOAD_DECREASE (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(13), 0xF5, "QUERY_LOAD_INCREASE (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(14), 0xF6, "QUERY_CURRENT_PROTECTOR_ACTIVE (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(15), 0xF7, "QUERY_THERMAL_SHUT_DOWN (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(16), 0xF8, "QUERY_THERMAL_OVERLOAD (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(17), 0xF9, "QUERY_REFERENCE_RUNNING (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(18), 0xFA, "QUERY_REFERENCE_MEASUREMENT_FAILED (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(19), 0xFB, "QUERY_CURRENT_PROTECTOR_ENABLED (DT6)", FrlkDaliTc::BOOL_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(20), 0xFC, "QUERY_OPERATING_MODE (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(21), 0xFD, "QUERY_FAST_FADE_TIME (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(22), 0xFE, "QUERY_MIN_FAST_FADE_TIME (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt6Id(23), 0xFF, "QUERY_EXTENDED_VERSION_NUMBER (DT6)", FrlkDaliTc::VALUE_ANSWER, false},
};

// Device-type 8 table (IEC 62386-209), indexed by DT8 id.
const FrlkDaliTc::Frlk_DaliCommandDt8Infos frlkDaliTcDt8Commands[FrlkDaliTc::DT8_COUNT] = {
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(0), 0xE0, "SET_TEMPORARY_X_COORDINATE (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(1), 0xE1, "SET_TEMPORARY_Y_COORDINATE (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(2), 0xE2, "ACTIVATE (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(3), 0xE3, "X_COORDINATE_STEP_UP (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(4), 0xE4, "X_COORDINATE_STEP_DOWN (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(5), 0xE5, "Y_COORDINATE_STEP_UP (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(6), 0xE6, "Y_COORDINATE_STEP_DOWN (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(7), 0xE7, "SET_TEMPORARY_COLOUR_TEMPERATURE_TC (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(8), 0xE8, "COLOUR_TEMPERATURE_TC_STEP_COOLER (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(9), 0xE9, "COLOUR_TEMPERATURE_TC_STEP_WARMER (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(10), 0xEA, "SET_TEMPORARY_PRIMARY_N_DIMLEVEL (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(11), 0xEB, "SET_TEMPORARY_RGB_DIMLEVEL (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(12), 0xEC, "SET_TEMPORARY_WAF_DIMLEVEL (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(13), 0xED, "SET_TEMPORARY_RGBWAF_CONTROL (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(14), 0xEE, "COPY_REPORT_TO_TEMPORARY (DT8)", FrlkDaliTc::NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(15), 0xF0, "STORE_TY_PRIMARY_N (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(16), 0xF1, "STORE_XY_COORDINATE_PRIMARY_N (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(17), 0xF2, "STORE_COLOUR_TEMPERATURE_TC_LIMIT (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(18), 0xF3, "STORE_GEAR_FEATURES (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(19), 0xF5, "ASSIGN_COLOUR_TO_LINKED_CHANNEL (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(20), 0xF6, "START_AUTO_CALIBRATION (DT8)", FrlkDaliTc::NO_ANSWER, true},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(21), 0xF7, "QUERY_GEAR_FEATURES (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(22), 0xF8, "QUERY_COLOUR_STATUS (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(23), 0xF9, "QUERY_COLOUR_TYPE_FEATURES (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(24), 0xFA, "QUERY_COLOUR_VALUE (DT8)", FrlkDaliTc::VALUE_OR_NO_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(25), 0xFB, "QUERY_RGBWAF_CONTROL (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(26), 0xFC, "QUERY_ASSIGNED_COLOUR (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
    {FrlkDaliTc::Frlk_DaliCommandDt8Id(27), 0xFF, "QUERY_EXTENDED_VERSION_NUMBER (DT8)", FrlkDaliTc::VALUE_ANSWER, false},
};

// Gives the single-field getters below one shared lookup that accepts any int. A number outside
// the table yields row 0, the "NONE" record, and no error is set, unlike getDaliCommandInfos,
// which reports the bad number. The result is a reference into the constant table, so nothing is
// copied and it stays valid for the whole run of the program.
const FrlkDaliTc::Frlk_DaliCommandInfos &frlkDaliTcRecord(int id)
{
    // Both bounds are tested before the index is chosen, so the array is never read outside its
    // rows. Id 33 gives the row with opcode 0x24 and "RESET_MEMORY_BANK", while -1 or DCI_COUNT
    // gives row 0. Row 0 must therefore stay a neutral entry: a real command placed there would be
    // reported for every bad number.
    return frlkDaliTcCommands[id >= 0 && id < FrlkDaliTc::DCI_COUNT ? id : 0];
}

// Standard id of an application-extended opcode (0xE0-0xFF).
FrlkDaliTc::Frlk_DaliCommandId frlkDaliTcIdOfAppExtCode(uint8_t code)
{
    // 0xFF is handled apart from the other extended opcodes because the standard table lists it as
    // an ordinary query (row 187, CT_STANDARD, VALUE_OR_NO_ANSWER) and not as one of the
    // APPLICATION_EXTENDED_COMMAND rows. Both device-type tables end with a row of this opcode, so
    // DT6 id 23 and DT8 id 27 lead to the same standard id.
    if (code == 0xFF)
        return FrlkDaliTc::DCI_QUERY_EXTENDED_VERSION_NUMBER;
    // With 0xFF already dealt with, the offset runs from 0 (0xE0) to 30 (0xFE). The generic rows
    // stand in the standard table without a gap and in opcode order, 0xE0 at id 156 up to 0xFE at
    // id 186, and the sum depends on that. Opcode 0xE7 has offset 7 and gives 156 + 7 = 163, the
    // row named APPLICATION_EXTENDED_COMMAND_E7. A row inserted inside this block would shift the
    // later results.
    if (code >= 0xE0)
        return FrlkDaliTc::Frlk_DaliCommandId(FrlkDaliTc::DCI_APP_EXT_FIRST + (code - 0xE0));
    // Opcodes below 0xE0 are not application-extended, so they have no generic counterpart. The
    // rows listed in the two device-type tables all start at 0xE0 or higher, so the two
    // translations that call this function do not get here with them; the line decides what a
    // lower opcode in a new row would give.
    return FrlkDaliTc::DCI_NONE;
}

} // namespace

// Returns a copy of the whole record, so the caller may keep or change it without touching the
// table. This is the lookup to use when a bad id must be noticed, because it sets the last error
// where the single-field getters silently answer with row 0. The return type goes through the
// FrlkDaliTc alias because class scope is not yet open at that point of the definition; the
// parameter type comes after the class name and needs no prefix.
FrlkDaliTc::Frlk_DaliCommandInfos Frlk_DaliTypeAndConstant::getDaliCommandInfos(Frlk_DaliCommandId id)
{
    // The id is an enum, but a caller can cast any integer to it, so the range is checked even
    // though the type looks closed. Comparing as int keeps the test for negative numbers
    // meaningful whichever integer type the compiler picks to hold the enum. DCI_COUNT itself is
    // already out of range, since it is the number of rows and the last valid index is one lower.
    if (int(id) < 0 || int(id) >= DCI_COUNT) {
        // The message carries the rejected number in decimal, so an id cast from -5 is reported as
        // "No DALI command -5". The error is set before the return, so the reason is in place when
        // the caller receives the fallback record.
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI command " + std::to_string(int(id)));
        // The fallback is the "NONE" record with CT_UNKNOWN, FF_UNKNOWN, NO_ANSWER and no repeat.
        // A call with id 0 returns exactly the same record without an error, so the contents alone
        // do not tell a bad id from a request for DCI_NONE; the error set above does.
        return frlkDaliTcCommands[0];
    }
    // The id is the index, with no search. This holds because the rows stand in id order, not in
    // opcode order: CONTINUOUS_UP has opcode 0x0B but sits at row 292, far from its neighbour 0x0A
    // at row 12. A new command therefore goes to the end with the next id, because inserting it
    // among related opcodes would make every later id return the wrong record.
    return frlkDaliTcCommands[id];
}

// Looks up the device-type 6 meaning of an extended command. These records have no command type
// and no frame format, but they do hold the answer kind and the repeat flag that the generic
// standard rows cannot give. Id 0, for instance, is REFERENCE_SYSTEM_POWER with opcode 0xE0, which
// is sent twice, while the generic row for 0xE0 says once.
FrlkDaliTc::Frlk_DaliCommandDt6Infos Frlk_DaliTypeAndConstant::getDaliCommandDt6Infos(Frlk_DaliCommandDt6Id id)
{
    // DT6_COUNT bounds a numbering of its own that starts again at 0. A standard id such as 156 is
    // not a valid argument here even though it stands for the same opcode as DT6 id 0; cast to
    // this enum it fails the test and ends in the error branch.
    if (int(id) < 0 || int(id) >= DT6_COUNT) {
        // The text names the device type as well as the number, because the same small number can
        // be valid in one table and not in another: 25 is a row of the device-type 8 table, while
        // the rows listed for device type 6 end at 23.
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI device-type 6 command " + std::to_string(int(id)));
        // Row 0 of this table is a real command, so it cannot serve as the "nothing found" answer
        // the way row 0 of the standard table does. A blank record is built instead. It carries
        // the id DT6_FIRST, so the id is no sign of failure; the opcode 0 is, because the rows
        // listed in the table use 0xE0 and above.
        return Frlk_DaliCommandDt6Infos{DT6_FIRST, 0, "", FrlkDaliTc::NO_ANSWER, false};
    }
    // The opcode must be read from the row and not computed as 0xE0 plus the id. The two agree up
    // to id 4 (0xE4), but then the opcodes jump: id 5 is 0xED, QUERY_GEAR_TYPE. From there they
    // run on without a gap to id 23, which is 0xFF.
    return frlkDaliTcDt6Commands[id];
}

// The device-type 8 (colour) counterpart of the lookup above, with the same record layout less
// command type and frame format, and the same handling of a bad id. The opcodes overlap with
// device type 6 but mean other things: 0xE2 is ACTIVATE here and DISABLE_CURRENT_PROTECTOR there.
// The caller must therefore know the gear's device type before choosing between the two functions.
FrlkDaliTc::Frlk_DaliCommandDt8Infos Frlk_DaliTypeAndConstant::getDaliCommandDt8Infos(Frlk_DaliCommandDt8Id id)
{
    // The check has to use this table's own count. The device-type 8 table lists more rows than
    // the device-type 6 table, with ids up to 27, so a shared limit would either reject valid
    // colour commands or read past the end of the shorter table.
    if (int(id) < 0 || int(id) >= DT8_COUNT) {
        // The same error code as in the other two record lookups is used, so a caller can test for
        // Frlk_Error_IndexOutOfRange without caring which table rejected the id. The number in the
        // text is the device-type 8 id, not an opcode and not a standard id.
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DALI device-type 8 command " + std::to_string(int(id)));
        // As with device type 6, row 0 is a real command (SET_TEMPORARY_X_COORDINATE), so a blank
        // record is returned in its place. Its NO_ANSWER and its false repeat flag look like those
        // of an ordinary colour command, so a caller that ignores the error should at least check
        // for opcode 0 before building a frame from it.
        return Frlk_DaliCommandDt8Infos{DT8_FIRST, 0, "", FrlkDaliTc::NO_ANSWER, false};
    }
    // Opcode and id part company here too, though later than in the device-type 6 table: id 14 is
    // 0xEE and id 15 is 0xF0, because 0xEF has no row. A second gap at 0xF4 lies between id 18
    // (0xF3) and id 19 (0xF5). The repeat flag is set for ids 15 to 20, the STORE, ASSIGN and
    // START commands, and clear for the others.
    return frlkDaliTcDt8Commands[id];
}

// Translates a device-type 6 id to the standard id with the same opcode, by reading the opcode
// from the table and passing it to frlkDaliTcIdOfAppExtCode. The result says which opcode to send
// but no longer which device type it belongs to: DT6 id 0 and DT8 id 0 both give the standard id
// for 0xE0. Keep the device type next to the result if the command has to be interpreted later.
FrlkDaliTc::Frlk_DaliCommandId Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt6CommandId(Frlk_DaliCommandDt6Id id)
{
    // The conditional operator evaluates just the chosen branch, so the table is not read for an
    // id out of range. Such an id gives DCI_NONE and, unlike getDaliCommandDt6Infos, leaves the
    // last error alone. Id 5 has opcode 0xED, offset 13, and becomes standard id 156 + 13 = 169.
    return int(id) >= 0 && int(id) < DT6_COUNT ? frlkDaliTcIdOfAppExtCode(frlkDaliTcDt6Commands[id].code) : DCI_NONE;
}

// The same translation for colour commands. Because the standard rows for 0xE0 to 0xFE are
// placeholders marked NO_ANSWER and not sent twice, answer kind and repetition should be taken
// from getDaliCommandDt8Infos and not from the id returned here. QUERY_COLOUR_VALUE (DT8 id 24),
// for example, can bring a value back, while its generic row 182 says NO_ANSWER.
FrlkDaliTc::Frlk_DaliCommandId Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt8CommandId(Frlk_DaliCommandDt8Id id)
{
    // Worked through for id 15, STORE_TY_PRIMARY_N: the opcode is 0xF0, the offset from 0xE0 is
    // 16, and the result is 156 + 16 = 172. The offset differs from the DT8 id because of the gap
    // at 0xEF, which is why the translation goes through the opcode and does not add the id to
    // DCI_APP_EXT_FIRST.
    return int(id) >= 0 && int(id) < DT8_COUNT ? frlkDaliTcIdOfAppExtCode(frlkDaliTcDt8Commands[id].code) : DCI_NONE;
}

// Takes a plain int, as do the getters that follow, so a number from a list or a stored setting
// can be passed without a cast. The answer for an unknown number is the text "NONE" and not a null
// pointer, so it can be printed without a check. The text belongs to the program's constant data;
// the caller must not free it.
const char *Frlk_DaliTypeAndConstant::getDaliCommandName(int id)
{
    // For ids 156 to 186 this is the generic text, such as "APPLICATION_EXTENDED_COMMAND_E0"; the
    // specific name comes from the device-type records. Commands of control devices carry the
    // prefix DEVICE_, which keeps names unique where both kinds have a command of the same name:
    // "DTR0" is row 189 and "DEVICE_DTR0" is row 286.
    return frlkDaliTcRecord(id).name;
}

// Tells the kind of command, which is needed to interpret the opcode, because the same byte occurs
// under several kinds. 0xA1 is the CT_STANDARD query QUERY_MAX_LEVEL at id 125 and the CT_SPECIAL
// command TERMINATE at id 188, so opcode and kind have to be read together.
FrlkDaliTc::Frlk_DaliCommandType Frlk_DaliTypeAndConstant::getDaliCommandType(int id)
{
    // CT_UNKNOWN appears in row 0 alone, so it marks both DCI_NONE and a number outside the table.
    // CT_LEVEL belongs to DAPC alone. Id 187 is CT_STANDARD although its opcode 0xFF follows
    // directly on the CT_STANDARD_APPEXT block, so a test for extended commands by this kind
    // leaves it out.
    return frlkDaliTcRecord(id).type;
}

// Separates commands for control gear from those for control devices, the second of the two things
// besides the opcode that identify a command. Opcode 0x20 with kind CT_STANDARD is RESET for
// control gear (id 29) and DEVICE_SAVE_PERSISTENT_VARIABLES for control devices (id 222), so
// mixing up the formats would address a quite different function.
FrlkDaliTc::Frlk_DaliFrameFormat Frlk_DaliTypeAndConstant::getDaliFrameFormat(int id)
{
    // Ask the table and do not derive the format from the size of the id. Control devices occupy
    // ids 206 to 291, but ids 292 to 295 are control gear again, so a test such as "206 and above"
    // would misjudge CONTINUOUS_UP, CONTINUOUS_DOWN and the two double-register commands at the
    // end.
    return frlkDaliTcRecord(id).frameFormat;
}

// Tells what may come back on the bus after the command. The kinds matter because in DALI a "no"
// is expressed by silence: after a yes/no query a missing reply is a result, while after a
// VALUE_ANSWER query it means that no value was obtained. VALUE_OR_NO_ANSWER, as for
// READ_MEMORY_LOCATION (id 155), marks queries where both outcomes are regular.
FrlkDaliTc::Frlk_DaliAnswerType Frlk_DaliTypeAndConstant::getDaliCommandAnswerType(int id)
{
    // BOOL_ANSWER_WITH_COLLISIONS marks yes/no queries where overlapping replies still count, as
    // when several gears answer QUERY_CONTROL_GEAR_PRESENT (id 109) together; VERIFY_SHORT_ADDRESS
    // (id 199) is a plain BOOL_ANSWER. A bad number gives NO_ANSWER through row 0, so code relying
    // on this alone would treat an unknown id as a command without a reply.
    return frlkDaliTcRecord(id).answer;
}

// Gives the opcode byte without address or data. The result cannot be turned back into an id by
// itself, since several rows share a byte: 0xC3 is both DTR1 (id 202) and DTR1_DTR0 (id 294),
// which differ in kind and not in code. Numbered commands count upwards from their base, so
// GO_TO_SCENE_5 (id 18) is 0x10 + 5 = 0x15.
uint8_t Frlk_DaliTypeAndConstant::getDaliCommandCode(int id)
{
    // A result of 0 is no sign of failure. It is the real opcode of OFF (id 2), and it also stands
    // in the rows of DEVICE_IDENTIFY_DEVICE (id 206) and DEVICE_TERMINATE (id 273). It is returned
    // for a bad number as well, so check the id first: sending the 0 of an unknown id as a control
    // gear command would switch lamps off. For DAPC the 0 is a filler, because that frame carries
    // a level in place of an opcode.
    return frlkDaliTcRecord(id).code;
}

// DALI has commands that change stored settings repeated in quick succession, so that a single
// disturbed frame cannot alter a gear; a receiver ignores one that arrives just once. A sender
// that does not honour this flag would see such commands go out without effect. RESET (id 29)
// gives true, OFF (id 2) gives false.
bool Frlk_DaliTypeAndConstant::isDaliCommandSentTwice(int id)
{
    // For ids 156 to 186 the answer is false because the generic row cannot know the device type.
    // Opcode 0xE0 shows why: it is sent twice for device type 6 and once for device type 8. Use
    // the flag in the device-type record for these commands. Among the special commands the flag
    // is set for INITIALISE and RANDOMISE and their DEVICE_ counterparts.
    return frlkDaliTcRecord(id).sendTwice;
}

// Goes the opposite way to getDaliCommandIdFromDt6CommandId, but returns a number that counts from
// 1 and not a DT6 id; subtract 1 to get the table index. 0 means that the standard id has no
// numbered device-type 6 command. With the present rows the results are 1 to 5, for the opcodes
// 0xE0 to 0xE4.
int Frlk_DaliTypeAndConstant::getDaliAppExtDt6CommandId(int id)
{
    // Besides picking out the extended commands, this test protects the table access that follows,
    // because the id is a plain int and may be negative or too large. An id outside the block is
    // an ordinary "no number" case and sets no error. Id 187 (0xFF) ends in 0 in either case,
    // since its device-type 6 row is a query.
    if (id < DCI_APP_EXT_FIRST || id > DCI_APP_EXT_LAST)
        return 0;
    // The opcode is the key shared by the two tables, so the search compares opcodes and does not
    // rely on the ids of both tables running in step. They do not: standard id 169 is 0xED, 13
    // places into its block, while device type 6 has that opcode at row 5.
    const uint8_t code = frlkDaliTcCommands[id].code;
    // The numbered commands come first in the table; queries get no number.
    for (int i = 0; i < DT6_COUNT && frlkDaliTcDt6Commands[i].answer == FrlkDaliTc::NO_ANSWER; ++i) {
        // Standard id 159 has opcode 0xE3, which matches at i = 3, SELECT_DIMMING_CURVE, and gives
        // 4. The 1 is added so that the first row does not return 0, which is kept for "no
        // number". Opcodes are unique within the table, so the first match is the only one.
        if (frlkDaliTcDt6Commands[i].code == code)
            return i + 1;
    }
    // Two different cases arrive here. Opcodes 0xE5 to 0xEC have no device-type 6 row at all, and
    // 0xED to 0xFE belong to queries, which the loop never reaches because it stops at the first
    // row with an answer, row 5. So standard ids 161 to 186 all give 0, and the result does not
    // say which of the two cases applied.
    return 0;
}

// The device-type 8 version of the same reverse lookup, again counting from 1 with 0 for "no
// number". The two functions can disagree about one id: 161 (0xE5) has no device-type 6 command
// and gives 0 there, but here it is Y_COORDINATE_STEP_UP and gives 6. Call the one that fits the
// gear addressed.
int Frlk_DaliTypeAndConstant::getDaliAppExtDt8CommandId(int id)
{
    // Standard commands such as OFF, numbers below 0 and numbers beyond the table leave here
    // before any row is read. The limits belong to the standard table and not to device type 8, so
    // passing this test does not yet mean that a colour command exists for the id.
    if (id < DCI_APP_EXT_FIRST || id > DCI_APP_EXT_LAST)
        return 0;
    // Read directly from the table, since the range test has just proved the index valid; the
    // checked access of frlkDaliTcRecord would add nothing. It is fetched once, before the loop,
    // because it stays the same for every row compared.
    const uint8_t code = frlkDaliTcCommands[id].code;
    // The loop covers the leading rows without an answer, 0 to 20, and ends at row 21,
    // QUERY_GEAR_FEATURES. This makes the row order part of the rules: a command without an answer
    // placed after the first query would never get a number, and a query moved forward would cut
    // off the commands behind it. The bound is tested first so that the answer field is not read
    // past the last row.
    for (int i = 0; i < DT8_COUNT && frlkDaliTcDt8Commands[i].answer == FrlkDaliTc::NO_ANSWER; ++i) {
        // Standard id 177 has opcode 0xF5. It matches at i = 19, ASSIGN_COLOUR_TO_LINKED_CHANNEL,
        // and gives 20. Computing the number from the opcode would give 0xF5 - 0xE0 + 1 = 22,
        // which is wrong because 0xEF and 0xF4 have no rows; the search accounts for such gaps by
        // itself.
        if (frlkDaliTcDt8Commands[i].code == code)
            return i + 1;
    }
    // Reached for the opcodes without a row, 0xEF (id 171) and 0xF4 (id 176), and for everything
    // from 0xF7 on, where the queries begin. A caller that needs a query's details can use
    // getDaliCommandDt8Infos with its DT8 id, as the queries have records even though they have no
    // number here.
    return 0;
}

// Turns a device type number into readable text for any int, with no error and no empty result. It
// returns a std::string and not a const char pointer, as getDaliCommandName does, because the
// fallback text is put together at run time and would not outlive the call as a bare pointer.
std::string Frlk_DaliTypeAndConstant::getDaliFixtureTypeName(int deviceType)
{
    // The argument is an int compared with the DFT_ constants, not an enum, so the compiler gives
    // no warning when a constant has no case here. A newly supported device type needs its own
    // line, or its name stays the generic text.
    switch (deviceType) {
    case DFT_FLUORESCENT: return "Fluorescent lamp";
    case DFT_EMERGENCY: return "Emergency lighting";
    case DFT_DISCHARGE: return "Discharge lamp";
    case DFT_LOW_VOLTAGE_HALOGEN: return "Low-voltage halogen lamp";
    case DFT_INCANDESCENT: return "Incandescent lamp dimmer";
    case DFT_DC_CONVERTER: return "Conversion into DC voltage";
    // The device type whose extended commands stand in the device-type 6 table, so names such as
    // "QUERY_OPEN_CIRCUIT (DT6)" go with gear labelled this way.
    case DFT_LED: return "LED module";
    case DFT_SWITCHING: return "Switching function";
    // The counterpart for the device-type 8 table: the coordinate, colour temperature and dim
    // level commands marked "(DT8)" are meant for gear of this type. A gear can support more than
    // one device type, so this label and the LED one may both apply to the same unit.
    case DFT_COLOUR: return "Colour control";
    // Keeps the number visible for types without a name, so the user can still look it up. If no
    // case has the value 20, the result is "Device type 20"; a negative number is written with its
    // sign in the same way and is not rejected.
    default: return "Device type " + std::to_string(deviceType);
    }
}
