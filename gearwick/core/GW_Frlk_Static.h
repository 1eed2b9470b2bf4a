#pragma once

#include "Frlk_Error.h"
#include "Frlk_Types.h"

#include <QObject>
#include <QString>
#include <QVariantList>

class QJSEngine;
class QQmlEngine;

// Stateless QML singleton "Frlk": the hardware-access library's versions,
// names and enumerations (the same values as the library's own).
class GW_Frlk_Static : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString versionName READ getVersionName CONSTANT)
    Q_PROPERTY(uint version READ getVersion CONSTANT)
    Q_PROPERTY(uint backEndVersion READ getBackEndVersionNumber CONSTANT)
    Q_PROPERTY(uint majorVersion READ getMajorVersion CONSTANT)
    Q_PROPERTY(uint minorVersion READ getMinorVersion CONSTANT)
    Q_PROPERTY(uint bugCorrectionVersion READ getBugCorrectionVersion CONSTANT)
    Q_PROPERTY(uint buildVersion READ getBuildVersion CONSTANT)
    Q_PROPERTY(QString compilationDateString READ getCompilationDate CONSTANT)
    Q_PROPERTY(QString dependencyInformations READ getDependancyInformation CONSTANT)
    Q_PROPERTY(QString buildConfigurationString READ getBuildConfiguration CONSTANT)
    Q_PROPERTY(QVariantList supportedDevicesTypeId READ supportedDevicesTypeId CONSTANT)
    Q_PROPERTY(QVariantList allDevicesTypeId READ allDevicesTypeId CONSTANT)

public:
    enum Frlk_ErrorCode {
        Frlk_Error_NotSet = -1,
        Frlk_Error_NoError = 0,
        Frlk_Success = 0,
        Frlk_Error_Unknown = 1,
        Frlk_Error_Network_InitFailed = 2,
        Frlk_Error_InvalidParameter = 3,
        Frlk_Error_Network_InvalidSocket = 4,
        Frlk_Error_Network_Refused = 5,
        Frlk_Error_Network_Timeout = 6,
        Frlk_Error_IndexOutOfRange = 7,
        Frlk_Error_WrongDmxIoMode = 8,
        Frlk_Error_System_PermissionDenied = 10,
        Frlk_Error_System_OutOfMemory = 11,
        Frlk_Error_Frlk_DeviceNotOpen = 12,
        Frlk_Error_BusDisabled = 13,
        Frlk_Error_Frlk_DeviceDisconnected = 14,
        Frlk_Error_Usb_InvalidTransfer = 15,
        Frlk_Error_Frlk_DeviceAlreadyUsed = 16,
        Frlk_Error_Timeout = 17,
        Frlk_Error_FeatureNotSupported = 19,
        Frlk_Error_Show_TooBig = 20,
        Frlk_Error_Show_TooManyScenes = 21,
        Frlk_Error_Show_TooManyTimeTriggers = 22,
        Frlk_Error_Show_EmptyPage = 24,
        Frlk_Error_InterfaceNotSupported = 25,
        Frlk_Error_TryAgain = 29,
        Frlk_Error_FileNotFound = 33,
        Frlk_Error_UnexpectedReply = 34,
        Frlk_Error_Frlk_DeviceAlreadyOpen = 35,
        Frlk_Error_Frlk_FirmwareTooOld = 36,
        Frlk_Error_Frlk_VersionTooOld = 37,
        Frlk_Error_Network_NoAdapter = 38,
        Frlk_Error_Show_Empty = 43,
        Frlk_Error_Usb_Unplugged = 45,
        Frlk_Error_Usb_UnpluggedDuringRead = 46,
        Frlk_Error_Usb_UnpluggedDuringWrite = 47,
        Frlk_Error_Show_FrequencyNotSupported = 48,
        Frlk_Error_Show_TooManyZones = 49,
        Frlk_Error_Show_TooManyZonesInScene = 50,
        Frlk_Error_Show_TooManyScenesInShow = 51,
        Frlk_Error_Network_Aborted = 52,
        Frlk_Error_Storage_NoSdCard = 56,
        Frlk_Error_Show_TooManyChannels = 58,
        Frlk_Error_EnumerationFailed = 62,
        Frlk_Error_Internal = 70,
        Frlk_Error_Show_FontLoadFailed = 71,
        Frlk_Error_System_InvalidClock = 72,
        Frlk_Error_Gfs_Invalid = 74,
        Frlk_Error_Gfs_InvalidHeader = 75,
        Frlk_Error_Gfs_InvalidContent = 76,
        Frlk_Error_OnlineService = 77,
        Frlk_Error_InvalidLoginPassword = 100,
        Frlk_Error_System_NeedAdministratorPrivilege = 206,
        Frlk_Error_Dali_BusNotPowered = 219
    };
    Q_ENUM(Frlk_ErrorCode)

    enum Frlk_DeviceState {
        Frlk_DS_UNKNOWN = ::Frlk_DS_UNKNOWN,
        Frlk_DS_Closed = ::Frlk_DS_Closed,
        Frlk_DS_NotInitialised = ::Frlk_DS_NotInitialised,
        Frlk_DS_NeedFirmwareUpgrade = ::Frlk_DS_NeedFirmwareUpgrade,
        Frlk_DS_NeedFirmwareDowngrade = ::Frlk_DS_NeedFirmwareDowngrade,
        Frlk_DS_Open = ::Frlk_DS_Open,
        Frlk_DS_OpenPartial = ::Frlk_DS_OpenPartial,
        Frlk_DS_Error = ::Frlk_DS_Error,
        Frlk_DS_Error_Disconnected = ::Frlk_DS_Error_Disconnected,
        Frlk_DS_Restarting = ::Frlk_DS_Restarting,
        Frlk_DS_Destroyed = ::Frlk_DS_Destroyed,
        Frlk_DS_ClosedAndBusy = ::Frlk_DS_ClosedAndBusy,
        Frlk_DS_Count = ::Frlk_DS_Count
    };
    Q_ENUM(Frlk_DeviceState)

    enum Frlk_DeviceTypeId {
        Frlk_DT_NotSet = ::Frlk_DT_NotSet,
        Frlk_DT_Unknown = ::Frlk_DT_Unknown,
        Frlk_DT_FirstModel = ::Frlk_DT_FirstModel,
        Frlk_DT_ArtNetNode = ::Frlk_DT_ArtNetNode,
        Frlk_DT_SacnNode = ::Frlk_DT_SacnNode,
        Frlk_DT_NetworkNode = ::Frlk_DT_NetworkNode
    };
    Q_ENUM(Frlk_DeviceTypeId)

    enum Frlk_BusType {
        Frlk_BT_ALL = ::Frlk_BT_ALL,
        Frlk_BT_Unknown = ::Frlk_BT_Unknown,
        Frlk_BT_KvlUsb = ::Frlk_BT_KvlUsb,
        Frlk_BT_KvlUsbSecondary = ::Frlk_BT_KvlUsbSecondary,
        Frlk_BT_KvlNet = ::Frlk_BT_KvlNet,
        Frlk_BT_Artnet = ::Frlk_BT_Artnet,
        Frlk_BT_KvlTest = ::Frlk_BT_KvlTest,
        Frlk_BT_Sacn = ::Frlk_BT_Sacn
    };
    Q_ENUM(Frlk_BusType)

    enum Frlk_DeviceFamilyType {
        Frlk_DFT_Unkown = ::Frlk_DFT_Unkown,
        Frlk_DFT_Interface = ::Frlk_DFT_Interface,
        Frlk_DFT_Controller = ::Frlk_DFT_Controller,
        Frlk_DFT_NetworkNode = ::Frlk_DFT_NetworkNode
    };
    Q_ENUM(Frlk_DeviceFamilyType)

    explicit GW_Frlk_Static(QObject *parent = nullptr);

    static QObject *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    Q_INVOKABLE QString getVersionName() const;
    Q_INVOKABLE uint getVersion() const;
    Q_INVOKABLE uint getBackEndVersionNumber() const;
    Q_INVOKABLE uint getMajorVersion() const;
    Q_INVOKABLE uint getMinorVersion() const;
    Q_INVOKABLE uint getBugCorrectionVersion() const;
    Q_INVOKABLE uint getBuildVersion() const;
    Q_INVOKABLE QString getCompilationDate() const;
    Q_INVOKABLE QString getDependancyInformation() const;
    Q_INVOKABLE QString getBuildConfiguration() const;
    Q_INVOKABLE QString getDeviceTypeNameForTypeId(int aDeviceId) const;
    Q_INVOKABLE QString getNameForBusType(int aBusType) const;
    Q_INVOKABLE QString getErrorDescription(int aError) const;
    QVariantList supportedDevicesTypeId() const;
    QVariantList allDevicesTypeId() const;
};
