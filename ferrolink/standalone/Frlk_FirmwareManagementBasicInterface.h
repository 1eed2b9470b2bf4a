#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <memory>
#include <string>

class Frlk_StandAloneBackend;

// The firmware of a device (interface 36): versions as 16-bit BCD numbers
// (0x0123 is 1.23) and the update.
class Frlk_FirmwareManagementBasicInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Firmware;

    Frlk_FirmwareManagementBasicInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend);
    ~Frlk_FirmwareManagementBasicInterface() override;

    virtual uint16_t getCurrentFirmwareVersion() const;
    // The version the library carries for a channel (0: main firmware).
    virtual uint16_t getAvailableFirmwareVersion(int channel) const;
    virtual bool isFirmwarePresent(int channel) const;
    // The device runs the firmware the library carries.
    virtual bool isFirmwareUpToDate() const;

    // Installs the firmware of that channel on the device (blocking); false
    // with the error set on failure. force installs an equal version too.
    static bool updateAllFirmwares(Frlk_Device *device, int channel, bool force);
    // "1.23" for 0x0123; "?" for a number that is not BCD.
    static std::string BCDVersionToString(uint16_t version);

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Firmware>
{
    using type = Frlk_FirmwareManagementBasicInterface;
};
