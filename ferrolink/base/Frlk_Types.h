#pragma once

// Enumerations shared by the whole hardware-access API. The numbers are part of
// the API: callers store them, compare them and show them to users.

enum Frlk_DeviceState : int {
    Frlk_DS_UNKNOWN = -1,
    Frlk_DS_Closed = 0,
    Frlk_DS_NotInitialised = 1,
    Frlk_DS_NeedFirmwareUpgrade = 2,
    Frlk_DS_NeedFirmwareDowngrade = 3,
    Frlk_DS_Open = 5,
    Frlk_DS_OpenPartial = 6,
    Frlk_DS_Error = 9,
    Frlk_DS_Error_Disconnected = 10,
    Frlk_DS_Restarting = 11,
    Frlk_DS_Destroyed = 12,
    Frlk_DS_ClosedAndBusy = 13,
    Frlk_DS_Count = 15
};

enum Frlk_BusType : int {
    Frlk_BT_ALL = -2,
    Frlk_BT_Unknown = -1,
    Frlk_BT_KvlUsb = 0,
    Frlk_BT_KvlUsbSecondary = 1,
    Frlk_BT_KvlNet = 2,
    Frlk_BT_Artnet = 3,
    Frlk_BT_KvlTest = 4,
    Frlk_BT_Sacn = 5
};

// Number of real bus types (0 to 5).
constexpr int Frlk_BusTypeCount = 6;

// Device models. Only the models the library itself treats specially are
// named; every number from Frlk_DT_FirstModel to Frlk_DT_LastModel is a model.
enum Frlk_DeviceTypeId : int {
    Frlk_DT_NotSet = -1,
    Frlk_DT_Unknown = 0,
    Frlk_DT_FirstModel = 1,
    Frlk_DT_ArtNetNode = 43,
    Frlk_DT_SacnNode = 71,
    Frlk_DT_NetworkNode = 77,
    Frlk_DT_LastModel = 77
};

// Form factor families of the devices.
enum Frlk_DeviceFamilyType : int {
    Frlk_DFT_Unkown = -1,
    Frlk_DFT_Interface = 0,
    Frlk_DFT_Controller = 1,
    Frlk_DFT_NetworkNode = 2
};

enum Frlk_InterfaceType : int {
    Frlk_IT_Usb = 0,
    Frlk_IT_Ethernet = 1,
    Frlk_IT_ArtNet = 2,
    Frlk_IT_DmxInOut = 3,
    Frlk_IT_IoPort = 4,
    Frlk_IT_DmxComputedStandAlone = 5,
    Frlk_IT_DmxSampledStandAlone = 6,
    Frlk_IT_Rtc = 8,
    Frlk_IT_Recovery = 11,
    Frlk_IT_Identity = 13,
    Frlk_IT_KvlSettings = 15,
    Frlk_IT_FileManager = 16,
    Frlk_IT_VirtualArtNet = 18,
    Frlk_IT_Dali = 20,
    Frlk_IT_FileManagerBrowsable = 25,
    Frlk_IT_Tsa = 27,
    Frlk_IT_Sacn = 31,
    Frlk_IT_ManualSacn = 32,
    Frlk_IT_LedPixel = 33,
    Frlk_IT_Firmware = 36,
    Frlk_IT_ConfigurableSacn = 44
};

enum Frlk_DmxIoMode : int {
    Frlk_DMXIO_NotSet = -1,
    Frlk_DMXIO_Output = 1,
    Frlk_DMXIO_Input = 3,
    Frlk_DMXIO_Rdm = 4
};

enum Frlk_IoPortType : int {
    Frlk_IOPT_Unknown = 0,
    Frlk_IOPT_Input = 1,
    Frlk_IOPT_Output = 2,
    Frlk_IOPT_Relay = 3
};
