#pragma once

#include "Frlk_DaliTypeAndConstant.h"
#include "GW_DaliCommandsListModel.h"

#include <QObject>
#include <QSharedPointer>

class DaliColor;

// The DALI vocabulary shared by the tool: the command catalogue, the
// enumerations describing commands and addresses, and the conversions
// between the colour part of a level-preset record and DaliColor values.
class GW_DaliTypesAndConstants : public QObject
{
    Q_OBJECT
    Q_PROPERTY(const GW_DaliCommandsListModel *daliCommands READ getDaliCommands CONSTANT)

public:
    enum GW_DaliCommandType {
        CT_UNKNOWN = 0,
        CT_LEVEL = 1,
        CT_STANDARD = 2,
        CT_STANDARD_APPEXT = 3,
        CT_SPECIAL = 4,
        CT_SPECIAL_2BYTES = 5
    };
    Q_ENUM(GW_DaliCommandType)
    enum GW_DaliFrameFormat { FF_UNKNOWN = 0, FF_CONTROLGEAR = 2, FF_CONTROLDEVICE = 3 };
    Q_ENUM(GW_DaliFrameFormat)
    enum GW_DaliAnswerType {
        NO_ANSWER = 0,
        VALUE_ANSWER = 1,
        VALUE_OR_NO_ANSWER = 2,
        BOOL_ANSWER = 3,
        BOOL_ANSWER_WITH_COLLISIONS = 4
    };
    Q_ENUM(GW_DaliAnswerType)
    enum GW_DaliCommandAppExtDeviceType { COMMON_COMMAND = 0, DT6_COMMAND = 1, DT8_COMMAND = 2 };
    Q_ENUM(GW_DaliCommandAppExtDeviceType)
    enum GW_DaliAddressType {
        AT_UNKNOWN = 0,
        AT_INDIVIDUAL = 1,
        AT_GROUP = 2,
        AT_BROADCAST_UNADDRESSED = 3,
        AT_BROADCAST = 4,
        AT_SPECIAL = 5
    };
    Q_ENUM(GW_DaliAddressType)

    explicit GW_DaliTypesAndConstants(QObject *parent = nullptr);
    ~GW_DaliTypesAndConstants() override;

    const GW_DaliCommandsListModel *getDaliCommands() const { return &m_daliCommands; }
    GW_DaliCommandsListModel *getDaliCommands() { return &m_daliCommands; }

    // The colour a level-preset record carries; null when it carries none.
    static QSharedPointer<DaliColor> daliColorFromLevelPreset(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset);
    // A copy of the record with its colour part replaced by the colour (the
    // level stays).
    static Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset levelPresetWithDaliColor(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, QSharedPointer<DaliColor> color);
    // The record as gear of that many RGBWAF channels and primaries holds
    // and reports it: the channels and primaries it lacks read "no change".
    static Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset levelPresetAsHeld(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, int rgbwafChannels, int primaries);

    // The colour as the gear is sent it for keeping as a reaction colour: a
    // colour kept one byte a primary goes out at the same share of the
    // gear's 16-bit level, 255 as "no change". Null for null.
    static QSharedPointer<DaliColor> byteColourAsSent(const DaliColor *color);

private:
    GW_DaliCommandsListModel m_daliCommands;
};
