/*
 * Repeats the library's enumerations inside a QObject so that QML can use them by name, and offers
 * its version data and name lookups. Most enumerations take their values from the library's
 * enumerators directly. The error codes are written out as numbers instead, so the macros after
 * the class compare them with the library's at compile time. As the checks stand in the header,
 * they run in each source that includes it.
 */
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
    // A new code has to be entered twice: here with its number, and in GW_FRLK_ERROR_CODES below,
    // which drives the checks. The values have gaps, so each one is given explicitly.
    enum Frlk_ErrorCode {
        Frlk_Error_NotSet = -1,
        Frlk_Error_NoError = 0,
        // A second name for 0. It is left out of GW_FRLK_ERROR_CODES, where it would make a
        // duplicate case label, and is checked on its own line.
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
        Frlk_Error_Storage_CardFailure = 130,
        Frlk_Error_Storage_Full = 131,
        Frlk_Error_System_NeedAdministratorPrivilege = 206,
        Frlk_Error_Dali_BusNotPowered = 219
    };
    // Makes the names known to the meta-object system, and so to QML; the enumerations below do
    // the same.
    Q_ENUM(Frlk_ErrorCode)

    enum Frlk_DeviceState {
        // Inside the class the bare name means the enumerator being declared, so :: is needed to
        // reach the library's. The values thus follow the library by themselves, but a state added
        // there has to be added here by hand; the build does not check for it.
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
        // The id lists cast every library id to this type. An id without an enumerator here still
        // gets through as its number, just without a name.
        Frlk_DT_NotSet = ::Frlk_DT_NotSet,
        Frlk_DT_Unknown = ::Frlk_DT_Unknown,
        Frlk_DT_FirstModel = ::Frlk_DT_FirstModel,
        Frlk_DT_ArtNetNode = ::Frlk_DT_ArtNetNode,
        Frlk_DT_SacnNode = ::Frlk_DT_SacnNode,
        Frlk_DT_NetworkNode = ::Frlk_DT_NetworkNode
    };
    Q_ENUM(Frlk_DeviceTypeId)

    enum Frlk_BusType {
        // Compare with these names in QML rather than with numbers, as the values are the
        // library's to change.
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
        // The spelling is the library's, and QML sees the name as it is written here.
        Frlk_DFT_Unkown = ::Frlk_DFT_Unkown,
        Frlk_DFT_Interface = ::Frlk_DFT_Interface,
        Frlk_DFT_Controller = ::Frlk_DFT_Controller,
        Frlk_DFT_NetworkNode = ::Frlk_DFT_NetworkNode
    };
    Q_ENUM(Frlk_DeviceFamilyType)

    explicit GW_Frlk_Static(QObject *parent = nullptr);

    // Static, so that it can be given to the QML registration as a plain function pointer. Both
    // arguments are unused.
    static QObject *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    // The argument-free getters below also back CONSTANT properties: a binding reads them once and
    // is not told of changes, so their results have to stay the same while the program runs.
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
    // These lookups take int, the form in which QML passes an enumeration value, and cast it to
    // the library's type inside.
    Q_INVOKABLE QString getDeviceTypeNameForTypeId(int aDeviceId) const;
    Q_INVOKABLE QString getNameForBusType(int aBusType) const;
    Q_INVOKABLE QString getErrorDescription(int aError) const;
    // Not invokable: QML reaches these two lists through their properties.
    QVariantList supportedDevicesTypeId() const;
    QVariantList allDevicesTypeId() const;
};

// The error codes above are a copy of the library's (Q_ENUM needs its own
// enumeration). The build checks the copy: a code whose value differs, or
// one the library adds without its copy here (the switch below then misses
// a case), stops it.
#define GW_FRLK_ERROR_CODES(X) \
    X(Frlk_Error_NotSet) \
    X(Frlk_Error_NoError) \
    X(Frlk_Error_Unknown) \
    X(Frlk_Error_Network_InitFailed) \
    X(Frlk_Error_InvalidParameter) \
    X(Frlk_Error_Network_InvalidSocket) \
    X(Frlk_Error_Network_Refused) \
    X(Frlk_Error_Network_Timeout) \
    X(Frlk_Error_IndexOutOfRange) \
    X(Frlk_Error_WrongDmxIoMode) \
    X(Frlk_Error_System_PermissionDenied) \
    X(Frlk_Error_System_OutOfMemory) \
    X(Frlk_Error_Frlk_DeviceNotOpen) \
    X(Frlk_Error_BusDisabled) \
    X(Frlk_Error_Frlk_DeviceDisconnected) \
    X(Frlk_Error_Usb_InvalidTransfer) \
    X(Frlk_Error_Frlk_DeviceAlreadyUsed) \
    X(Frlk_Error_Timeout) \
    X(Frlk_Error_FeatureNotSupported) \
    X(Frlk_Error_Show_TooBig) \
    X(Frlk_Error_Show_TooManyScenes) \
    X(Frlk_Error_Show_TooManyTimeTriggers) \
    X(Frlk_Error_Show_EmptyPage) \
    X(Frlk_Error_InterfaceNotSupported) \
    X(Frlk_Error_TryAgain) \
    X(Frlk_Error_FileNotFound) \
    X(Frlk_Error_UnexpectedReply) \
    X(Frlk_Error_Frlk_DeviceAlreadyOpen) \
    X(Frlk_Error_Frlk_FirmwareTooOld) \
    X(Frlk_Error_Frlk_VersionTooOld) \
    X(Frlk_Error_Network_NoAdapter) \
    X(Frlk_Error_Show_Empty) \
    X(Frlk_Error_Usb_Unplugged) \
    X(Frlk_Error_Usb_UnpluggedDuringRead) \
    X(Frlk_Error_Usb_UnpluggedDuringWrite) \
    X(Frlk_Error_Show_FrequencyNotSupported) \
    X(Frlk_Error_Show_TooManyZones) \
    X(Frlk_Error_Show_TooManyZonesInScene) \
    X(Frlk_Error_Show_TooManyScenesInShow) \
    X(Frlk_Error_Network_Aborted) \
    X(Frlk_Error_Storage_NoSdCard) \
    X(Frlk_Error_Show_TooManyChannels) \
    X(Frlk_Error_EnumerationFailed) \
    X(Frlk_Error_Internal) \
    X(Frlk_Error_Show_FontLoadFailed) \
    X(Frlk_Error_System_InvalidClock) \
    X(Frlk_Error_Gfs_Invalid) \
    X(Frlk_Error_Gfs_InvalidHeader) \
    X(Frlk_Error_Gfs_InvalidContent) \
    X(Frlk_Error_OnlineService) \
    X(Frlk_Error_InvalidLoginPassword) \
    X(Frlk_Error_Storage_CardFailure) \
    X(Frlk_Error_Storage_Full) \
    X(Frlk_Error_System_NeedAdministratorPrivilege) \
    X(Frlk_Error_Dali_BusNotPowered)

// For Frlk_Error_Timeout this asserts that 17 equals the library's value, and on a mismatch the
// message reads "Frlk_Error_Timeout differs from Frlk_Error.h". The semicolon belongs to the
// macro, because the list puts nothing between its entries.
#define GW_FRLK_SAME_ERROR_CODE(name) \
    static_assert(int(GW_Frlk_Static::name) == int(::name), #name " differs from Frlk_Error.h");
// Expands to one assertion per listed code. This catches a changed value or a code the library
// dropped; a code it gained is caught by the switch further down.
GW_FRLK_ERROR_CODES(GW_FRLK_SAME_ERROR_CODE)
GW_FRLK_SAME_ERROR_CODE(Frlk_Success)
#undef GW_FRLK_SAME_ERROR_CODE

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool gwFrlkStaticCopiesErrorCode(::Frlk_ErrorCode code)
{
// The :: makes the labels the library's enumerators, which is the type the switch runs over.
#define GW_FRLK_ERROR_CODE_CASE(name) case ::name:
    // There must be no default label: with one, -Wswitch would accept a missing enumerator and the
    // check would be lost. The function's use is to have this switch compiled; being constexpr it
    // is also inline, so several sources may include it.
    switch (code) {
        // Becomes a row of case labels that all fall through to the one return.
        GW_FRLK_ERROR_CODES(GW_FRLK_ERROR_CODE_CASE)
        return true;
    }
#undef GW_FRLK_ERROR_CODE_CASE
    // Reached by a number that is no enumerator, for example 9 cast to the type. Every listed code
    // has returned true by then.
    return false;
}
#pragma GCC diagnostic pop
#undef GW_FRLK_ERROR_CODES
