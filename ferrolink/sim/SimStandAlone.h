#pragma once

#include "Frlk_StandAloneBackend.h"
#include "SimRecord.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ferrolink {
namespace sim {

struct SimDeviceConfig;

// The stand-alone side of a simulated controller: its memory (files by
// path, a size, a memory test), its settings, clock and location, and its
// firmware. The library's stand-alone interfaces of the device work on it;
// a test drives its faults and reads its state. Every write is recorded on
// the device (SimRecord::FileWrite and the kinds after it). The memory test
// runs by itself on a thread of the card. Thread-safe.
class SimStandAlone : public Frlk_StandAloneBackend
{
public:
    using Recorder = std::function<void(SimRecord)>;

    SimStandAlone(const SimDeviceConfig &deviceConfig, const Recorder &recorder);
    ~SimStandAlone() override;
    SimStandAlone(const SimStandAlone &) = delete;
    SimStandAlone &operator=(const SimStandAlone &) = delete;

    // The description of a stand-alone controller of that model (library
    // device type id and product code): USB, every stand-alone interface,
    // and the DMX universes, relays and LED-pixel outputs of the model's
    // capabilities (one universe and no extras for a model without any).
    static SimDeviceConfig controllerConfig(int typeId, int productCode, uint32_t serial);

    // Faults. A failing card fails every memory access with error 130;
    // formatting repairs it unless formatRepairs is false. A full memory
    // refuses writes with error 131 until cleared.
    void setCardFailing(bool failing, bool formatRepairs = true);
    void setMemoryFull(bool full);
    // A successful update restarts the device: it drops its connection and
    // comes back closed with the new version (a hot-plug arrival).
    void failFirmwareUpdate(bool fail, Frlk_ErrorCode code = Frlk_Error_Usb_InvalidTransfer);
    // The device drops off the line halfway through an update: the update
    // ends with error 14 and the device keeps its firmware.
    void vanishDuringFirmwareUpdate(bool vanish);
    // The clock refuses to be set; the stored location cannot be read, or
    // cannot be written. Refused writes change nothing and are not recorded.
    void refuseClockWrite(bool refuse, Frlk_ErrorCode code = Frlk_Error_Usb_InvalidTransfer);
    void failLocation(bool failRead, bool failWrite, Frlk_ErrorCode code = Frlk_Error_Usb_InvalidTransfer);

    // The memory test, once started, goes from 0 to 100 % in the card's
    // memoryTestMs (SimDeviceConfig) on the card's own clock, and reports
    // each percent to the device's listeners as it gets there; at 100 it has
    // passed. A failing card fails it at its first step. The card's clock
    // runs with the computer's steady clock times the speed (1: as a real
    // card, the default); at speed 0 it stands still and moves only when a
    // test moves it on.
    void setMemoryTestSpeed(double speed);
    void moveMemoryTestClock(std::chrono::milliseconds step);
    // Called on the reader's thread after each read of the test's progress,
    // with the value read, before the reader has it (nothing held): a test
    // lets the card move on between two of the program's looks at it.
    void setMemoryTestProgressRead(std::function<void(int)> afterRead);
    // Outcome of the last test that ran to its end (false on a failing card).
    bool lastMemoryTestPassed() const;

    // Clock: it runs with the computer's steady clock unless frozen; drift
    // moves it by so many seconds.
    void freezeClock(bool frozen);
    void driftClock(int64_t seconds);

    // State.
    std::map<std::string, std::vector<uint8_t>> files() const;
    uint64_t usedBytes() const;
    void setAvailableFirmwareVersion(uint16_t version);

    // Frlk_StandAloneBackend.
    void setProgressSink(const void *owner, const ProgressSink &sink) override;
    uint64_t memorySize() const override;
    Frlk_ErrorCode writeFile(const std::string &path, const std::vector<uint8_t> &bytes) override;
    Frlk_ErrorCode readFile(const std::string &path, size_t maxBytes, std::vector<uint8_t> &out) const override;
    std::vector<std::string> listFiles() const override;
    Frlk_ErrorCode replaceFolder(const std::string &folder,
                                 const std::vector<std::pair<std::string, std::vector<uint8_t>>> &newFiles) override;
    Frlk_ErrorCode checkFileSystem() const override;
    Frlk_ErrorCode format() override;
    Frlk_ErrorCode startMemoryTest() override;
    bool isMemoryTestRunning() const override;
    int memoryTestProgress() const override;
    void stopMemoryTest() override;
    std::vector<std::string> settingNames() const override;
    Frlk_Variant settingValue(const std::string &name) const override;
    std::vector<std::pair<std::string, Frlk_Variant>> settingAllowedValues(const std::string &name) const override;
    Frlk_ErrorCode setSetting(const std::string &name, const Frlk_Variant &value) override;
    Frlk_ErrorCode storeSettings() override;
    bool settingsStored() const;
    uint32_t standAloneChannelCount() const override;
    Frlk_ErrorCode getClock(ClockTime &time) const override;
    Frlk_ErrorCode setClock(const ClockTime &time) override;
    Frlk_ErrorCode getLocation(int &zone, double &latitude, double &longitude) const override;
    Frlk_ErrorCode setLocation(int zone, double latitude, double longitude) override;
    uint16_t currentFirmwareVersion() const override;
    uint16_t availableFirmwareVersion(int channel) const override;
    bool isFirmwarePresent(int channel) const override;
    Frlk_ErrorCode updateFirmware(int channel) override;

private:
    struct Setting
    {
        std::string name;
        Frlk_Variant value;
        std::vector<std::pair<std::string, Frlk_Variant>> allowed;
    };

    void record(SimRecord::Kind kind, const std::string &text, const std::vector<uint8_t> &data = {});
    void report(int operation, int percent, const std::wstring &message);
    uint64_t usedBytesLocked() const;
    int64_t clockSecondsLocked() const;
    // The memory test's thread, and the card's time it runs on.
    void runMemoryTest();
    std::chrono::nanoseconds testClockLocked() const;
    static void joinTestThread(std::thread &thread);
    // The caller runs on m_testThread (m_mutex held).
    bool onTestThreadLocked() const;

    const Recorder m_recorder;
    const uint64_t m_memorySize;
    const uint32_t m_channels;

    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<uint8_t>> m_files;
    bool m_cardFailing = false;
    bool m_formatRepairs = true;
    bool m_memoryFull = false;
    const std::chrono::nanoseconds m_testDuration;
    bool m_testRunning = false;
    int m_testProgress = 0;
    bool m_lastTestPassed = false;
    std::chrono::nanoseconds m_testStartedAt{0};
    std::chrono::nanoseconds m_testClockBase{0}; // the card's time at m_testClockSetAt
    std::chrono::steady_clock::time_point m_testClockSetAt;
    double m_testSpeed = 1.0;
    std::condition_variable m_testMoved;
    std::function<void(int)> m_testProgressRead;
    std::thread m_testThread;
    std::vector<Setting> m_settings;
    bool m_settingsStored = false;
    int64_t m_clockBase = 0; // seconds since 1970 at m_clockSetAt
    std::chrono::steady_clock::time_point m_clockSetAt;
    bool m_clockFrozen = false;
    int m_zone = 0;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    uint16_t m_firmware;
    uint16_t m_availableFirmware;
    bool m_clockRefused = false;
    Frlk_ErrorCode m_clockFailCode = Frlk_Error_Usb_InvalidTransfer;
    bool m_locationReadFails = false;
    bool m_locationWriteFails = false;
    Frlk_ErrorCode m_locationFailCode = Frlk_Error_Usb_InvalidTransfer;
    bool m_firmwareFails = false;
    bool m_vanishesInUpdate = false;
    Frlk_ErrorCode m_firmwareFailCode = Frlk_Error_Usb_InvalidTransfer;

    // The sinks are called with their own lock held, so an interface that
    // clears its sink waits for a call in progress.
    std::recursive_mutex m_sinkMutex;
    std::map<const void *, ProgressSink> m_sinks;
};

} // namespace sim
} // namespace ferrolink
