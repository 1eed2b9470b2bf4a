#pragma once

#include "Frlk_Error.h"
#include "Frlk_Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the stand-alone interfaces of one device (TSA, file manager,
// settings, stand-alone DMX, clock, firmware) ask of the hardware. The
// simulator implements it; every call may come from any thread, so an
// implementation guards its own state. Paths are already checked by the
// interfaces: relative, "/"-separated, without "." or "..".
class Frlk_StandAloneBackend
{
public:
    // Progress of a long operation, reported by the hardware.
    enum Operation { MemoryTest = 0, Format = 1, FirmwareUpdate = 2 };
    using ProgressSink = std::function<void(int operation, int percent, const std::wstring &message)>;

    struct ClockTime
    {
        int year = 2000, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0;
    };

    virtual ~Frlk_StandAloneBackend();

    // Each interface that forwards progress registers its sink under its
    // own address, and clears it (an empty sink) before it goes; a sink
    // being called finishes before it is cleared.
    virtual void setProgressSink(const void *owner, const ProgressSink &sink) = 0;

    // Memory.
    virtual uint64_t memorySize() const = 0;
    virtual Frlk_ErrorCode writeFile(const std::string &path, const std::vector<uint8_t> &bytes) = 0;
    virtual Frlk_ErrorCode readFile(const std::string &path, size_t maxBytes, std::vector<uint8_t> &out) const = 0;
    virtual std::vector<std::string> listFiles() const = 0;
    // Replaces everything under the folder by these files (names inside
    // it), all or nothing: on failure the old content stays.
    virtual Frlk_ErrorCode replaceFolder(const std::string &folder,
                                         const std::vector<std::pair<std::string, std::vector<uint8_t>>> &files) = 0;
    virtual Frlk_ErrorCode checkFileSystem() const = 0;
    virtual Frlk_ErrorCode format() = 0;
    virtual Frlk_ErrorCode startMemoryTest() = 0;
    virtual bool isMemoryTestRunning() const = 0;
    virtual int memoryTestProgress() const = 0;
    virtual void stopMemoryTest() = 0;

    // Settings: names in a fixed order.
    virtual std::vector<std::string> settingNames() const = 0;
    virtual Frlk_Variant settingValue(const std::string &name) const = 0;
    virtual std::vector<std::pair<std::string, Frlk_Variant>> settingAllowedValues(const std::string &name) const = 0;
    virtual Frlk_ErrorCode setSetting(const std::string &name, const Frlk_Variant &value) = 0;
    virtual Frlk_ErrorCode storeSettings() = 0;

    // Stand-alone DMX: channels the device plays (interface 5 or 6).
    virtual uint32_t standAloneChannelCount() const = 0;

    // Clock and location.
    virtual Frlk_ErrorCode getClock(ClockTime &time) const = 0;
    virtual Frlk_ErrorCode setClock(const ClockTime &time) = 0;
    virtual Frlk_ErrorCode getLocation(int &zone, double &latitude, double &longitude) const = 0;
    virtual Frlk_ErrorCode setLocation(int zone, double latitude, double longitude) = 0;

    // Firmware (BCD versions).
    virtual uint16_t currentFirmwareVersion() const = 0;
    virtual uint16_t availableFirmwareVersion(int channel) const = 0;
    virtual bool isFirmwarePresent(int channel) const = 0;
    virtual Frlk_ErrorCode updateFirmware(int channel) = 0;
};
