#pragma once

#include "AbstractListItem.h"
#include "Frlk_DaliCommand.h"
#include "GW_DaliTypesAndConstants.h"

#include <QPointer>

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

public:
    enum Roles {
        DataObjectRole = 257,
        AddressTypeRole,
        AddressRole,
        CommandNameRole,
        CommandCodeRole,
        ValueRole,
        AppExtTargetTypeRole,
        EnabledRole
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

    Frlk_DaliCommand getDaliCommand() const { return m_command; }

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
