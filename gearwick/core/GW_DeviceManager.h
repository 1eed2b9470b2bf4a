#pragma once

#include "Frlk_Error.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GW_Device;
class GW_Frlk;

// The device the tool works with. Choosing a device closes the previous
// one and opens the new one; the result of the open becomes one of the
// failure signals, whose "gui_" twins always arrive later on the GUI thread.
class GW_DeviceManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GW_Device *currentDevice READ currentDevice WRITE setCurrentDevice NOTIFY currentDeviceChanged)

public:
    explicit GW_DeviceManager(GW_Frlk *frlk, QObject *parent = nullptr);
    ~GW_DeviceManager() override;

    GW_Device *currentDevice() const { return m_currentDevice; }
    void setCurrentDevice(GW_Device *device);

    Q_INVOKABLE void setCurrentDevicePathUid(const QString &pathUid);
    Q_INVOKABLE bool openCurrentDeviceWithPassword(const QString &password);
    Q_INVOKABLE bool closeCurrentDeviceInOtherFrlkInstanceThenOpen();

    // The message of a refused access (code 10): the device, and the process
    // that seems to hold it when the library's scan names one.
    QString permissionDeniedMessage() const;

signals:
    void currentDeviceChanged();
    void currentDaliInterfaceChanged();
    void openFail(const QString &msg = QString());
    void openFail_deviceAlreadyUsed(const QString &softName);
    void openFail_needPassword();
    void openFail_firmwareVersionError();
    void gui_openFail(const QString &msg = QString());
    void gui_openFail_deviceAlreadyUsed(const QString &softName);
    void gui_openFail_needPassword();
    void gui_openFail_firmwareVersionError();

public slots:
    void onCurrentDeviceInternalDeviceChanged();
    void onCurrentDeviceOpenFinished(Frlk_ErrorCode aError);

private:
    void release();

    GW_Frlk *m_frlk;
    GW_Device *m_currentDevice = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
