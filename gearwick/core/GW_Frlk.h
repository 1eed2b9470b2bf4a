#pragma once

#include "Frlk_Bus.h"
#include "Frlk_Error.h"
#include "Frlk_Ferrolink.h"
#include "GW_BusListModel.h"
#include "GW_ThirdPartListModel.h"

#include <QObject>
#include <QString>

class GW_ApplicationManager;
class GW_DeviceListModel;

// The DALI tool's one object in front of the hardware-access library: the
// list of devices QML offers, the library's bus kinds, the component list
// and the library's last error. The library's enumeration and hot-plug
// callbacks arrive on its threads and only emit; the work runs on the GUI
// thread through queued connections.
class GW_Frlk : public QObject, public Frlk_Ferrolink::CallBackEnumerate, public Frlk_Bus::CallBackHotPlug
{
    Q_OBJECT
    Q_PROPERTY(Frlk_ErrorCode lastError READ getLastError NOTIFY lastErrorChanged)
    Q_PROPERTY(QString lastErrorDescription READ getLastErrorDescription NOTIFY lastErrorChanged)
    Q_PROPERTY(const GW_ThirdPartListModel *thirdParts READ thirdParts CONSTANT)
    Q_PROPERTY(const GW_BusListModel *busList READ busList CONSTANT)
    Q_PROPERTY(GW_DeviceListModel *deviceListModel READ deviceListModel CONSTANT)
    Q_PROPERTY(bool isEnumerating READ isEnumerating NOTIFY enumerateStateChanged)

public:
    GW_Frlk(GW_ApplicationManager *manager, GW_DeviceListModel *deviceList, QObject *parent = nullptr);
    ~GW_Frlk() override;

    Q_INVOKABLE Frlk_ErrorCode getLastError() const;
    Q_INVOKABLE QString getLastErrorDescription() const;
    const GW_ThirdPartListModel *thirdParts() const { return &m_thirdParts; }
    const GW_BusListModel *busList() const { return &m_busList; }
    GW_DeviceListModel *deviceListModel() const { return m_deviceList; }
    bool isEnumerating() const;
    GW_ApplicationManager *applicationManager() const { return m_manager; }
    // Deletes the devices at once, each after its own jobs and those of its
    // buses ended; the device list is left empty.
    void deleteDevices();

    Q_INVOKABLE void closeAndCleanDeviceList();
    Q_INVOKABLE void refreshNetworksList();
    Q_INVOKABLE bool enumerateAssyncStart(bool tooOldFirmwares = false, bool tooRecentFirmwares = false);
    Q_INVOKABLE void updateDeviceListModel();

    // Test entry points of crash reporting; each ends the process. QML
    // reaches them only in developer builds.
#ifdef GEARWICK_DEVELOPER_BUILD
    Q_INVOKABLE void abort();
    Q_INVOKABLE void exit(int status);
    Q_INVOKABLE void segmentationFault();
    Q_INVOKABLE void stackOverFlow();
#else
    void abort();
    void exit(int status);
    void segmentationFault();
    void stackOverFlow();
#endif

    // Library callbacks (library threads).
    void onEnumerateBusStarted(Frlk_BusType busType) override;
    void onEnumerateBusFinished(Frlk_BusType busType) override;
    void onEnumerateEnd() override;
    bool onHotPlugArrival(const Frlk_DeviceDescription &description, int eventCode) override;
    bool onHotPlugLeft(const Frlk_DeviceDescription &description, int eventCode) override;
    void onHotPlugDeviceListChanged() override;

signals:
    void enumerateStateChanged();
    void enumerateEnds();
    void lastErrorChanged();
    void GUIThread_endEnumeration();
    void GUIThread_updateDeviceListModel();

private slots:
    void GUIThread_deviceListModelUpdate();
    void onEndEnumeration();

private:
    void fillThirdParts();
    bool hasBusType(Frlk_BusType busType) const;

    GW_ApplicationManager *m_manager;
    GW_ThirdPartListModel m_thirdParts;
    GW_DeviceListModel *m_deviceList;
    GW_BusListModel m_busList;
    bool m_retryScheduled = false;
};
