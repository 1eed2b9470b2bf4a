#include "Frlk_Error.h"

std::string Frlk_Error::getErrorDescription(Frlk_ErrorCode code)
{
    switch (code) {
    case Frlk_Error_NotSet: return "No error recorded";
    case Frlk_Error_NoError: return "No error";
    case Frlk_Error_Unknown: return "Unknown error";
    case Frlk_Error_Network_InitFailed: return "Problem during network initialization";
    case Frlk_Error_InvalidParameter: return "Invalid parameter";
    case Frlk_Error_Network_InvalidSocket: return "Invalid socket";
    case Frlk_Error_Network_Refused: return "Network communication refused";
    case Frlk_Error_Network_Timeout: return "Network communication timeout";
    case Frlk_Error_IndexOutOfRange: return "Index out of range";
    case Frlk_Error_WrongDmxIoMode: return "The DMX universe is not in the mode this operation needs";
    case Frlk_Error_System_PermissionDenied: return "System permission denied";
    case Frlk_Error_System_OutOfMemory: return "System out of memory";
    case Frlk_Error_Frlk_DeviceNotOpen: return "Device not open";
    case Frlk_Error_BusDisabled: return "The bus of this device is disabled or not supported by the software";
    case Frlk_Error_Frlk_DeviceDisconnected: return "Device disconnected";
    case Frlk_Error_Usb_InvalidTransfer: return "Invalid USB transfer";
    case Frlk_Error_Frlk_DeviceAlreadyUsed: return "Device is already used by another software";
    case Frlk_Error_Timeout: return "Timeout";
    case Frlk_Error_FeatureNotSupported: return "Feature not supported by device";
    case Frlk_Error_Show_TooBig: return "Show size too big";
    case Frlk_Error_Show_TooManyScenes: return "Too many scenes to write";
    case Frlk_Error_Show_TooManyTimeTriggers: return "Too many time triggers to write";
    case Frlk_Error_Show_EmptyPage: return "Empty page";
    case Frlk_Error_InterfaceNotSupported: return "Interface not supported by device";
    case Frlk_Error_TryAgain: return "Device busy, try again";
    case Frlk_Error_FileNotFound: return "File not found";
    case Frlk_Error_UnexpectedReply: return "Device does not reply as expected";
    case Frlk_Error_Frlk_DeviceAlreadyOpen: return "The device is already opened by this library";
    case Frlk_Error_Frlk_FirmwareTooOld: return "Device firmware is too old";
    case Frlk_Error_Frlk_VersionTooOld: return "Library is too old for the device firmware";
    case Frlk_Error_Network_NoAdapter: return "No network adapter available";
    case Frlk_Error_Show_Empty: return "Show must contain at least one scene";
    case Frlk_Error_Usb_Unplugged:
    case Frlk_Error_Usb_UnpluggedDuringRead:
    case Frlk_Error_Usb_UnpluggedDuringWrite: return "USB device was unplugged";
    case Frlk_Error_Show_FrequencyNotSupported: return "Show frequency is not supported";
    case Frlk_Error_Show_TooManyZones:
    case Frlk_Error_Show_TooManyZonesInScene: return "The show contains too many zones";
    case Frlk_Error_Show_TooManyScenesInShow: return "The show contains too many scenes";
    case Frlk_Error_Network_Aborted: return "Network connection aborted";
    case Frlk_Error_Storage_NoSdCard: return "No SD card";
    case Frlk_Error_Show_TooManyChannels: return "The show contains too many channels";
    case Frlk_Error_EnumerationFailed: return "A bus failed to enumerate";
    case Frlk_Error_Internal: return "Internal error";
    case Frlk_Error_Show_FontLoadFailed: return "Cannot load font when writing a show";
    case Frlk_Error_System_InvalidClock: return "The local clock is not valid";
    case Frlk_Error_Gfs_Invalid:
    case Frlk_Error_Gfs_InvalidHeader:
    case Frlk_Error_Gfs_InvalidContent: return "Invalid GFS";
    case Frlk_Error_OnlineService: return "Online service error";
    case Frlk_Error_InvalidLoginPassword: return "Invalid login or password";
    case Frlk_Error_Storage_CardFailure: return "The memory card of the device does not answer correctly";
    case Frlk_Error_Storage_Full: return "The memory of the device is full";
    case Frlk_Error_System_NeedAdministratorPrivilege: return "Administrator privilege needed";
    case Frlk_Error_Dali_BusNotPowered: return "DALI bus not powered";
    }
    return "Unknown error (" + std::to_string(static_cast<int>(code)) + ")";
}
