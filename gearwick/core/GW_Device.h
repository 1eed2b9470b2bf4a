#pragma once

#include "AbstractListItem.h"
#include "Frlk_Device.h"
#include "Frlk_Error.h"
#include "Frlk_Types.h"
#include "GW_DaliInterface.h"
#include "GW_SerialNumberInterface.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>

class GW_ApplicationManager;

// One device the library enumerated: a row of the device list, its DALI
// interface, and the open and close of the device on a worker of its own
// (one thread, so a close waits for a running open).
class GW_Device : public Vantor::Datamodels::AbstractListItem, public Frlk_Device::DeviceStateChangeListener
{
    Q_OBJECT
    Q_PROPERTY(Frlk_DeviceState state READ state NOTIFY deviceStateChangedNotify)
    Q_PROPERTY(Frlk_DeviceTypeId typeId READ typeId CONSTANT)
    Q_PROPERTY(QString typeName READ typeName CONSTANT)
    Q_PROPERTY(QString uid READ uid CONSTANT)
    Q_PROPERTY(Frlk_BusType ownerBusType READ ownerBusType CONSTANT)
    Q_PROPERTY(QString svgPath READ svgPath CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString pathUid READ pathUid CONSTANT)
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(Frlk_DeviceFamilyType familyType READ familyType CONSTANT)
    Q_PROPERTY(int formFactorVersion READ formFactorVersion CONSTANT)
    Q_PROPERTY(const GW_DaliInterface *daliInterface READ daliInterface CONSTANT)
    Q_PROPERTY(const GW_SerialNumberInterface *serialNumberInterface READ serialNumberInterface CONSTANT)

public:
    enum Roles {
        StateRole = 257,
        TypeIdRole,
        TypeNameRole,
        UidRole,
        OwnerBusTypeRole,
        SvgPathRole,
        NameRole,
        PathUidRole,
        SourceRole,
        FamilyTypeRole,
        FormFactorRole,
        DaliInterfaceRole,
        SerialNumberInterfaceRole
    };

    GW_Device(GW_ApplicationManager *manager, Frlk_Device *device, QObject *parent = nullptr);
    ~GW_Device() override;

    Frlk_DeviceState state() const;
    Frlk_DeviceTypeId typeId() const;
    QString typeName() const;
    QString uid() const;
    Frlk_BusType ownerBusType() const;
    QString svgPath() const;
    QString name() const;
    QString pathUid() const;
    QString source() const;
    Frlk_DeviceFamilyType familyType() const;
    int formFactorVersion() const;
    const GW_DaliInterface *daliInterface() const;
    // Null while the object holds no library device.
    const GW_SerialNumberInterface *serialNumberInterface() const;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool isInterfaceSupported(Frlk_InterfaceType type) const;
    Q_INVOKABLE void open(bool completeInitialization = true);
    Q_INVOKABLE void close(Frlk_DeviceState nextDeviceState = Frlk_DS_Closed,
                           Frlk_ErrorCode aCloseReason = Frlk_Error_NoError);

    Frlk_Device *getFrlkDevice() const { return m_device.load(); }
    GW_DaliInterface *getDaliInterface();
    // The software password of a network device; handed to the library and
    // kept nowhere else.
    void setPassword(const QString &password);
    bool closeInOtherInstance();
    quint32 usedByInstanceId() const;
    bool isOpening() const { return m_openWatcher.isRunning(); }

    Frlk_ErrorCode openTask(bool completeInitialization);
    void closeTask(Frlk_DeviceState nextDeviceState, Frlk_ErrorCode aCloseReason);

    void onStateChangedByFrlk(Frlk_Device *device, Frlk_DeviceState oldState, Frlk_DeviceState newState) override;

signals:
    void deviceChanged();
    void deviceStateChangedNotify();
    void deviceStateChanged(Frlk_DeviceState oldState, Frlk_DeviceState newState);
    void openStarted();
    void openFinished(Frlk_ErrorCode aError);

protected slots:
    void onOpenFinished();

private slots:
    void onRefreshSupportedInterfaces();

private:
    // A console line (none without application manager).
    void log(const QString &text) const;
    void setFrlkDevice(Frlk_Device *device);
    void detachFrlkDevice();

    GW_ApplicationManager *m_manager;
    std::atomic<Frlk_Device *> m_device{nullptr};
    GW_DaliInterface m_daliInterface;
    GW_SerialNumberInterface m_serialNumberInterface;
    QThreadPool m_pool;
    QFutureWatcher<Frlk_ErrorCode> m_openWatcher;
};
