#pragma once

#include "Frlk_Bus.h"
#include "Frlk_Error.h"
#include "Frlk_Listener.h"
#include "Frlk_NetworkSettings.h"
#include "Frlk_Object.h"
#include "Frlk_ThirdPart.h"
#include "Frlk_Types.h"
#include "Frlk_WString.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Frlk_BusConfiguration;
class Frlk_Device;
class Frlk_FerrolinkPrivate;
class Frlk_InterCom;
class Frlk_SoftwareProfile;

// The library instance: one per process, reached through libFrw() and
// destroyed with destroyInstance() at exit. It finds devices on the enabled
// buses, keeps the device list and tells listeners about enumerations and
// hot plug, always on its own threads.
class Frlk_Ferrolink : public Frlk_Object
{
public:
    // Enumeration listener, called on the enumeration thread.
    class CallBackEnumerate : public Frlk_Listener
    {
    public:
        // Before and after each bus that takes part in the enumeration.
        virtual void onEnumerateBusStarted(Frlk_BusType busType);
        virtual void onEnumerateBusFinished(Frlk_BusType busType);
        // After the device list was updated.
        virtual void onEnumerateEnd();
    };

    static Frlk_Ferrolink &instance();
    // Stops the library's threads, closes and deletes every device and the
    // instance. Refused (with an error line) from a library thread.
    static void destroyInstance();

    // Versions.
    static unsigned getMajorVersion();
    static unsigned getMinorVersion();
    static unsigned getBugCorrectionVersion();
    static unsigned getBuildVersion();
    // major << 24 | minor << 16 | bug correction.
    static unsigned getVersion();
    static unsigned getBackEndVersionNumber();
    static std::string getVersionName();
    static std::string getCompilationDate();
    static std::string getDependancyInformation();
    static std::string getBuildConfiguration();
    static std::vector<Frlk_DeviceTypeId> getMainSupportedDevices();
    static std::vector<Frlk_DeviceTypeId> getAllDeviceTypeId();
    // The components the library itself is built from (besides the C++
    // and system libraries), in a fixed order.
    static std::vector<Frlk_ThirdPart> getThirdPartLibs();

    // Run first thing by every thread the library starts from now on (a
    // crash handler's per-thread set-up); null for none.
    static void setThreadStartHook(void (*hook)());

    // Log streams (silent by default).
    static void setErrorStream(std::ostream *stream);
    static void setWarningStream(std::ostream *stream);
    static void setInfoStream(std::ostream *stream);
    static void resetStreamsToDefault();

    // Registration of the program.
    void setAssetDir(const Frlk_WString &folder);
    Frlk_WString getAssetDir() const;
    // -1 while no program is registered.
    int getSoftware() const;
    std::string getSoftwareName() const;
    // The profile is deleted by the library at destruction when it says so
    // (shouldBeDeletedByFrlk); otherwise it must outlive the instance.
    bool setSoftware(int softwareId, const std::string &name, Frlk_SoftwareProfile *profile);
    Frlk_SoftwareProfile *getSoftwareProfile() const;

    // Errors (process-wide, readable from any thread).
    Frlk_ErrorCode getLastError() const;
    std::string getLastErrorDescription() const;

    // Buses.
    Frlk_Bus *getBus(Frlk_BusType busType) const;
    bool isBusTypeEnabled(Frlk_BusType busType) const;
    bool setBusTypeEnabled(Frlk_BusType busType, bool enabled);
    // Flips a bus between enabled and disabled.
    bool switchBusType(Frlk_BusType busType);
    // Result of that bus in the last enumeration (NotSet when not enumerated).
    Frlk_ErrorCode getBusEnumerateStatus(int busType) const;
    // Adds devices by hand: KvlNet (2), Art-Net (3) and sACN (5); null for
    // other buses.
    Frlk_BusConfiguration *getBusConfiguration(Frlk_BusType busType) const;

    // Enumeration. Starting while one runs starts nothing and answers true.
    // tooOldFirmwares / tooRecentFirmwares: also list devices whose firmware
    // does not match this library.
    bool enumerateAssyncStart(int mode = 1, bool tooOldFirmwares = false, bool tooRecentFirmwares = false);
    bool enumerateAssyncIsRunning() const;
    bool isEnumerating() const;
    // Waits for the running enumeration; false when it failed (62 when a bus
    // failed). Returns at once when called from an enumeration callback.
    bool enumerateAssyncWaitFor();
    // Re-reads the computer's network interfaces (where ArtPoll goes).
    bool refreshNetworksList();
    // Closes every device and empties the list.
    void closeAndCleanDeviceList();

    // Device list. The l-prefixed calls are for a caller that holds the list
    // lock (tryLockDeviceList never blocks).
    unsigned getDeviceCount() const;
    Frlk_Device *getDevice(unsigned index) const;
    bool tryLockDeviceList();
    // notifyChanges: tell the hot-plug listeners the device set changed.
    void unlockDeviceList(bool notifyChanges = false);
    unsigned lGetDeviceCount() const;
    Frlk_Device *lGetDevice(unsigned index) const;
    // Null once the device is gone.
    Frlk_Device *getDeviceByPathUid(const std::string &pathUid) const;
    std::vector<Frlk_Device *> getDevicesByPathUid(const std::string &pathUid,
                                                   Frlk_BusType busType = Frlk_BT_ALL) const;

    // Listeners (removal waits for a call in progress and is safe from inside
    // a callback).
    bool addCallBackEnumerate(CallBackEnumerate *listener);
    bool removeCallBackEnumerate(CallBackEnumerate *listener);
    bool addCallBackHotPlug(Frlk_Bus::CallBackHotPlug *listener);
    bool removeCallBackHotPlug(Frlk_Bus::CallBackHotPlug *listener);

    // Sends one ArtSync to every Art-Net node that takes part in sync and
    // received frames since the last call (and tells the same to the
    // simulated devices). Meant once per tick, after the frames.
    bool sendDmxSyncPacket();

    // Output batch of the calling thread, for the engine's tick: between
    // begin and end, frames to network nodes (and the sync packets) are
    // queued and leave together at the end, in the same order and with the
    // same bytes, in as few system calls as the system allows. Outputs
    // inside a batch succeed once queued; end answers false (error set) when
    // a packet could not be sent. Batches nest.
    void beginOutputBatch();
    bool endOutputBatch();

    // Network settings and identity.
    bool setNetworkSettings(const Frlk_NetworkSettings &settings);
    Frlk_NetworkSettings getNetworkSettings() const;
    uint16_t getArtNetBoundPort() const;
    uint16_t getSacnBoundPort() const;
    // Component identifier of this instance in its sACN packets.
    std::array<uint8_t, 16> getSacnCid() const;

    Frlk_InterCom *getInterCom() const;

    // Test entry points of crash reporting: each ends the process the way
    // its name says (exit with the status, abort, invalid memory access,
    // stack overflow). Nothing runs after them.
    [[noreturn]] void abort();
    [[noreturn]] void exit(int status);
    [[noreturn]] void segmentationFault();
    [[noreturn]] void stackOverFlow();

private:
    friend class Frlk_FerrolinkPrivate;
    Frlk_Ferrolink();
    ~Frlk_Ferrolink() override;

    std::unique_ptr<Frlk_FerrolinkPrivate> d;
};

// The process-wide library instance (created on first use).
Frlk_Ferrolink &libFrw();
