#pragma once

#include "AbstractListItem.h"
#include "Frlk_DaliCommand.h"
#include "GW_DaliTypesAndConstants.h"

#include <QPointer>

#include <vector>

class Frlk_DaliUniverse;

class GW_ApplicationManager;

// One raw DALI command of a target's command sequence.
class GW_DaliSequenceCommandItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliAddressType addressType READ getAddressType WRITE setAddressTypeValue
                   NOTIFY addressTypeChanged)
    Q_PROPERTY(int address READ getAddress WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString commandName READ getCommandName WRITE setCommandName NOTIFY commandChanged)
    Q_PROPERTY(int commandCode READ getCommandCode NOTIFY commandChanged)
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType appExtTargetType READ getAppExtTargetType
                   NOTIFY commandChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool takesValue READ takesValue NOTIFY commandChanged)

public:
    enum Roles {
        DataObjectRole = 257,
        AddressTypeRole,
        AddressRole,
        CommandNameRole,
        CommandCodeRole,
        ValueRole,
        AppExtTargetTypeRole,
        EnabledRole,
        TakesValueRole
    };

    explicit GW_DaliSequenceCommandItem(GW_ApplicationManager *manager, QObject *parent = nullptr);
    GW_DaliSequenceCommandItem(GW_ApplicationManager *manager, const GW_DaliSequenceCommandItem &source,
                               QObject *parent = nullptr);

    GW_DaliTypesAndConstants::GW_DaliAddressType getAddressType() const;
    void setAddressType(int type);
    void setAddressTypeValue(GW_DaliTypesAndConstants::GW_DaliAddressType type) { setAddressType(int(type)); }
    int getAddress() const { return m_command.getDestination().address; }
    void setAddress(int address);
    QString getCommandName() const;
    void setCommandName(const QString &name);
    int getCommandCode() const;
    int getValue() const { return m_command.getValue().toInt32(); }
    void setValue(int value);
    GW_DaliTypesAndConstants::GW_DaliCommandAppExtDeviceType getAppExtTargetType() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether the line's value goes on the line with its command.
    bool takesValue() const;

    Frlk_DaliCommand getDaliCommand() const { return m_command; }
    // What sending the line puts on the bus, in order: the registers the
    // command reads loaded from the line's value (GW_DaliCommandInfos::
    // valueRegisters), then the command.
    std::vector<Frlk_DaliCommand> getCommandsToSend() const;
    // Sends them with the bus held throughout, so that no other frame comes
    // between the value's DTR0 and the command that reads it; stops at the
    // first refusal (the library's error tells why). Any thread.
    static bool sendCommands(Frlk_DaliUniverse &bus, const std::vector<Frlk_DaliCommand> &commands);
    // The line as the console names it: the command, with its value in
    // brackets when it takes one.
    QString getLogText() const;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void addressTypeChanged();
    void addressChanged();
    void commandChanged();
    void valueChanged();
    void enabledChanged();

private:
    void connectRoles();
    bool isSpecialCommand() const;

    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    Frlk_DaliCommand m_command;
    bool m_enabled = true;
};
