#include "Frlk_FirmwareManagementBasicInterface.h"

#include "Frlk_Device.h"
#include "Frlk_FirmwareImage.h"
#include "Frlk_Object.h"
#include "Frlk_StandAloneBackend.h"

Frlk_FirmwareManagementBasicInterface::Frlk_FirmwareManagementBasicInterface(
    Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, InterfaceType), m_backend(backend)
{
}

Frlk_FirmwareManagementBasicInterface::~Frlk_FirmwareManagementBasicInterface() = default;

uint16_t Frlk_FirmwareManagementBasicInterface::getCurrentFirmwareVersion() const
{
    return m_backend->currentFirmwareVersion();
}

uint16_t Frlk_FirmwareManagementBasicInterface::getAvailableFirmwareVersion(int channel) const
{
    return m_backend->availableFirmwareVersion(channel);
}

bool Frlk_FirmwareManagementBasicInterface::isFirmwarePresent(int channel) const
{
    return m_backend->isFirmwarePresent(channel);
}

bool Frlk_FirmwareManagementBasicInterface::isFirmwareUpToDate() const
{
    return !isFirmwarePresent(0) || getCurrentFirmwareVersion() >= getAvailableFirmwareVersion(0);
}

bool Frlk_FirmwareManagementBasicInterface::updateAllFirmwares(Frlk_Device *device, int channel, bool force)
{
    auto *self = device ? device->getInterface<Frlk_FirmwareManagementBasicInterface>() : nullptr;
    if (!self) {
        FRLK_SET_ERROR(Frlk_Error_InterfaceNotSupported, "The device has no firmware interface");
        return false;
    }
    if (!self->isFirmwarePresent(channel)) {
        FRLK_SET_ERROR(Frlk_Error_FileNotFound, "No firmware for this device");
        return false;
    }
    if (!force && self->getCurrentFirmwareVersion() == self->getAvailableFirmwareVersion(channel))
        return true;
    // Nothing reaches the device unless the image is whole.
    std::string why;
    if (!Frlk_FirmwareImage::check(device->getDeviceTypeId(), why)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Firmware image for " + device->getName().toUtf8() + " (" +
                                                        device->getPathUid() + ") refused: " + why);
        return false;
    }
    const Frlk_ErrorCode code = self->m_backend->updateFirmware(channel);
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, "Firmware update failed");
        return false;
    }
    return true;
}

std::string Frlk_FirmwareManagementBasicInterface::BCDVersionToString(uint16_t version)
{
    const int d[4] = {(version >> 12) & 15, (version >> 8) & 15, (version >> 4) & 15, version & 15};
    for (int x : d) {
        if (x > 9)
            return "?";
    }
    const int major = d[0] * 10 + d[1];
    return std::to_string(major) + "." + std::to_string(d[2]) + std::to_string(d[3]);
}
