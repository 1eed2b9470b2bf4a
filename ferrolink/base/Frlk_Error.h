#pragma once

#include <string>

// Error codes of the hardware-access library. A failing call answers false or
// null and leaves one of these in the process-wide last error.
enum Frlk_ErrorCode : int {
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
    Frlk_Error_Storage_CardFailure = 130,
    Frlk_Error_Storage_Full = 131,
    Frlk_Error_System_NeedAdministratorPrivilege = 206,
    Frlk_Error_Dali_BusNotPowered = 219
};

class Frlk_Error
{
public:
    // Readable English text of an error code; "Unknown error (n)" for codes
    // the library does not know.
    static std::string getErrorDescription(Frlk_ErrorCode code);
};
