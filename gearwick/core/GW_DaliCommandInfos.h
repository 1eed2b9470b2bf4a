#pragma once

#include "AbstractListItem.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "GW_DaliTypesAndConstants.h"

// One command of the catalogue, as the library describes it. Never changes.
class GW_DaliCommandInfos : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(int commandCode READ getCommandCode CONSTANT)
    Q_PROPERTY(QString commandName READ getCommandName CONSTANT)
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliCommandType commandType READ getCommandType CONSTANT)
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliFrameFormat frameFormat READ getFrameFormat CONSTANT)
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliAnswerType answerType READ getAnswerType CONSTANT)
    Q_PROPERTY(bool sendTwice READ isSendTwice CONSTANT)
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType appExtCommandType READ getAppExtCommandType
                   CONSTANT)
    Q_PROPERTY(bool takesValue READ takesAValue CONSTANT)

public:
    enum Roles {
        CommandCodeRole = 257,
        CommandNameRole,
        CommandTypeRole,
        FrameFormatRole,
        AnswerTypeRole,
        SendTwiceRole,
        AppExtCommandTypeRole,
        TakesValueRole
    };

    explicit GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos &infos,
                                 QObject *parent = nullptr);
    explicit GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Infos &infos,
                                 QObject *parent = nullptr);
    explicit GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Infos &infos,
                                 QObject *parent = nullptr);

    Frlk_DaliTypeAndConstant::Frlk_DaliCommandId getCommandId() const { return m_commandId; }
    int getCommandCode() const { return m_commandCode; }
    QString getCommandName() const;
    GW_DaliTypesAndConstants::GW_DaliCommandType getCommandType() const { return m_commandType; }
    GW_DaliTypesAndConstants::GW_DaliFrameFormat getFrameFormat() const { return m_frameFormat; }
    GW_DaliTypesAndConstants::GW_DaliAnswerType getAnswerType() const { return m_answerType; }
    bool isSendTwice() const { return m_sendTwice; }
    GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType getAppExtCommandType() const { return m_appExt; }
    // Whether a line of this command puts a value on the line (takesValue).
    bool takesAValue() const;

    // The data transfer registers the gear reads the command's argument
    // from, and so what a line's one value byte loads before it.
    enum ValueRegisters {
        NoRegister,
        // DTR0: a level, a fade, a scene level, a mode, an address, a
        // colour control byte or selector.
        Dtr0,
        // The 16-bit DTR1:DTR0 (a colour temperature, an x or y
        // coordinate): DTR0 the value, DTR1 0.
        Dtr1Dtr0,
        // DTR1:DTR0 and a selector in DTR2 (primary N's level or TY, a
        // colour temperature limit): the value as above, DTR2 0.
        Dtr1Dtr0Dtr2,
        // Three levels in DTR0, DTR1 and DTR2 (RGB, WAF): each the value.
        ThreeLevels,
        // DTR2 alone (the primary whose xy is stored): the value.
        Dtr2
    };
    // The device type (0, 6 or 8) tells which extension an
    // application-extended opcode belongs to.
    static ValueRegisters valueRegisters(int commandId, int deviceType);
    // Whether the command's value byte goes on the line at all: a level, a
    // special command's data, an instance, or what DTR0 gets first.
    static bool takesValue(int commandId, int deviceType);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    Frlk_DaliTypeAndConstant::Frlk_DaliCommandId m_commandId;
    int m_commandCode;
    const char *m_commandName;
    GW_DaliTypesAndConstants::GW_DaliCommandType m_commandType;
    GW_DaliTypesAndConstants::GW_DaliFrameFormat m_frameFormat;
    GW_DaliTypesAndConstants::GW_DaliAnswerType m_answerType;
    bool m_sendTwice;
    GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType m_appExt;
};
