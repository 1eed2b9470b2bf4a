/*
 * Holds the single library object and the public entry points that act on it. instance() creates
 * the object on first use, and most member calls go straight to the Frlk_FerrolinkPrivate it owns,
 * which keeps the buses, the device list, the listeners and the threads. What is decided here is
 * the life cycle of the instance, the version numbers, the per-thread count behind
 * tryLockDeviceList() and unlockDeviceList(), and the deliberate crashes. destroyInstance() stops
 * the threads before it deletes the object; a later libFrw() call builds a new one.
 */
#include "Frlk_Ferrolink.h"
#include "Frlk_ThreadStart.h"

#include "Frlk_FerrolinkPrivate.h"
#include "Frlk_Log.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// Read without the mutex on every libFrw() call, so code that holds one of
// the library's locks can still reach the instance; the mutex only guards
// creation and destruction.
std::mutex g_instanceMutex;
std::atomic<Frlk_Ferrolink *> g_instance{nullptr};
// Guarded by g_instanceMutex. It is set while one destroyInstance() call stops the threads outside
// that mutex; a second call in that time returns at once, without waiting for the first.
bool g_destroying = false;

// Depth of the device-list lock taken through tryLockDeviceList on this
// thread, so a stray unlock cannot release a lock this thread does not hold.
thread_local int t_listLockDepth = 0;

// getVersion() gives the major and minor numbers 8 bits each and the correction 16, so the first
// two must stay below 256 and the third below 65536.
constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 16;
constexpr unsigned kBugCorrection = 13;
constexpr unsigned kBuild = 31171;

} // namespace

// The empty bodies let a listener override only the events it needs.
void Frlk_Ferrolink::CallBackEnumerate::onEnumerateBusStarted(Frlk_BusType)
{
}

void Frlk_Ferrolink::CallBackEnumerate::onEnumerateBusFinished(Frlk_BusType)
{
}

void Frlk_Ferrolink::CallBackEnumerate::onEnumerateEnd()
{
}

// Runs with g_instanceMutex held and g_instance still null, so nothing it calls may use libFrw():
// that would lock the same non-recursive mutex again on this thread.
Frlk_Ferrolink::Frlk_Ferrolink() : d(new Frlk_FerrolinkPrivate)
{
}

Frlk_Ferrolink::~Frlk_Ferrolink()
{
    // When destroyInstance() deletes the object the shutdown is already done, and this call
    // returns at once.
    d->shutdown();
}

Frlk_Ferrolink &Frlk_Ferrolink::instance()
{
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished object.
    if (Frlk_Ferrolink *existing = g_instance.load(std::memory_order_acquire))
        return *existing;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Tested again under the mutex: two threads may both have found null above, and only the first
    // to get the lock may create the object. Relaxed loads are enough here because the mutex
    // orders them.
    if (!g_instance.load(std::memory_order_relaxed))
        g_instance.store(new Frlk_Ferrolink, std::memory_order_release);
    return *g_instance.load(std::memory_order_relaxed);
}

void Frlk_Ferrolink::destroyInstance()
{
    Frlk_Ferrolink *dying = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        dying = g_instance.load();
        if (!dying || g_destroying)
            return;
        // A library thread would have to join itself in shutdown(), so the request is dropped.
        // g_destroying stays false, and a later call from another thread still works.
        if (dying->d->isLibraryThread()) {
            Frlk_Log::write(Frlk_Log::Error, "destroyInstance() called from a library thread; ignored");
            return;
        }
        // The shutdown must run outside the mutex: a callback that calls destroyInstance() needs
        // the mutex before it can return, and would otherwise block the join that waits for it.
        g_destroying = true;
    }
    // The instance stays reachable while its threads stop, so a callback
    // still running can use it.
    dying->d->shutdown();
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        // Cleared before the delete, so a later instance() call does not return the dying object.
        g_instance.store(nullptr);
        g_destroying = false;
    }
    delete dying;
    Frlk_Object::resetLastError();
}

Frlk_Ferrolink &libFrw()
{
    return Frlk_Ferrolink::instance();
}

// ---------------------------------------------------------------- versions

unsigned Frlk_Ferrolink::getMajorVersion()
{
    return kMajor;
}

unsigned Frlk_Ferrolink::getMinorVersion()
{
    return kMinor;
}

unsigned Frlk_Ferrolink::getBugCorrectionVersion()
{
    return kBugCorrection;
}

unsigned Frlk_Ferrolink::getBuildVersion()
{
    return kBuild;
}

unsigned Frlk_Ferrolink::getVersion()
{
    // For 1.16.13 this is 0x01000000 | 0x00100000 | 0x0D = 0x0110000D, or 17825805. A higher
    // version compares greater as a plain number; the build number is left out.
    return (kMajor << 24) | (kMinor << 16) | kBugCorrection;
}

unsigned Frlk_Ferrolink::getBackEndVersionNumber()
{
    return 1;
}

std::string Frlk_Ferrolink::getVersionName()
{
    // The constants above give 1.16.13-31171.
    return std::to_string(kMajor) + "." + std::to_string(kMinor) + "." + std::to_string(kBugCorrection) + "-"
           + std::to_string(kBuild);
}

std::string Frlk_Ferrolink::getCompilationDate()
{
    // This is when this source file was compiled, so a partial rebuild that skips it keeps the
    // earlier date.
    return std::string(__DATE__) + " " + __TIME__;
}

std::string Frlk_Ferrolink::getDependancyInformation()
{
    return "C++17 standard library, POSIX threads and sockets";
}

std::string Frlk_Ferrolink::getBuildConfiguration()
{
#ifdef NDEBUG
    return "Release";
#else
    return "Debug";
#endif
}

std::vector<Frlk_DeviceTypeId> Frlk_Ferrolink::getMainSupportedDevices()
{
    static const int ids[] = {14, 18, 33, 35, 37, 41, 43, 46, 49, 51, 55, 57, 59, 61, 63, 65, 69, 71, 73, 77};
    std::vector<Frlk_DeviceTypeId> result;
    for (int id : ids)
        result.push_back(Frlk_DeviceTypeId(id));
    return result;
}

std::vector<Frlk_DeviceTypeId> Frlk_Ferrolink::getAllDeviceTypeId()
{
    std::vector<Frlk_DeviceTypeId> result;
    // Both ends are included, and each number between them is listed whether or not it has a named
    // enumerator.
    for (int id = Frlk_DT_FirstModel; id <= Frlk_DT_LastModel; ++id)
        result.push_back(Frlk_DeviceTypeId(id));
    return result;
}

// ---------------------------------------------------------------- log streams

void Frlk_Ferrolink::setThreadStartHook(void (*hook)())
{
    Frlk_ThreadStart::setHook(hook);
}

void Frlk_Ferrolink::setErrorStream(std::ostream *stream)
{
    Frlk_Log::setStream(Frlk_Log::Error, stream);
}

void Frlk_Ferrolink::setWarningStream(std::ostream *stream)
{
    Frlk_Log::setStream(Frlk_Log::Warning, stream);
}

void Frlk_Ferrolink::setInfoStream(std::ostream *stream)
{
    Frlk_Log::setStream(Frlk_Log::Info, stream);
}

void Frlk_Ferrolink::resetStreamsToDefault()
{
    Frlk_Log::resetToDefault();
}

// ---------------------------------------------------------------- registration

void Frlk_Ferrolink::setAssetDir(const Frlk_WString &folder)
{
    d->setAssetDir(folder);
}

Frlk_WString Frlk_Ferrolink::getAssetDir() const
{
    return d->assetDir();
}

int Frlk_Ferrolink::getSoftware() const
{
    return d->softwareId();
}

std::string Frlk_Ferrolink::getSoftwareName() const
{
    return d->softwareName();
}

bool Frlk_Ferrolink::setSoftware(int softwareId, const std::string &name, Frlk_SoftwareProfile *profile)
{
    return d->setSoftware(softwareId, name, profile);
}

Frlk_SoftwareProfile *Frlk_Ferrolink::getSoftwareProfile() const
{
    return d->profile();
}

Frlk_ErrorCode Frlk_Ferrolink::getLastError() const
{
    return lastError();
}

std::string Frlk_Ferrolink::getLastErrorDescription() const
{
    return lastErrorDescription();
}

// ---------------------------------------------------------------- buses

Frlk_Bus *Frlk_Ferrolink::getBus(Frlk_BusType busType) const
{
    return d->bus(busType);
}

bool Frlk_Ferrolink::isBusTypeEnabled(Frlk_BusType busType) const
{
    const Frlk_Bus *bus = d->bus(busType);
    // An unknown bus type reads as disabled and sets no error here. This is the bus's own switch
    // alone; Frlk_FerrolinkPrivate::isBusActive() also asks the software profile.
    return bus && bus->isEnabled();
}

bool Frlk_Ferrolink::setBusTypeEnabled(Frlk_BusType busType, bool enabled)
{
    return d->setBusEnabled(busType, enabled);
}

bool Frlk_Ferrolink::switchBusType(Frlk_BusType busType)
{
    const Frlk_Bus *bus = d->bus(busType);
    if (!bus) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Unknown bus type " + std::to_string(static_cast<int>(busType)));
        return false;
    }
    return d->setBusEnabled(busType, !bus->isEnabled());
}

Frlk_ErrorCode Frlk_Ferrolink::getBusEnumerateStatus(int busType) const
{
    const Frlk_Bus *bus = d->bus(Frlk_BusType(busType));
    // An unknown bus type gives the same NotSet as a bus that was not enumerated, and sets no
    // error.
    return bus ? bus->getEnumerateStatus() : Frlk_Error_NotSet;
}

Frlk_BusConfiguration *Frlk_Ferrolink::getBusConfiguration(Frlk_BusType busType) const
{
    return d->busConfiguration(busType);
}

// ---------------------------------------------------------------- enumeration

bool Frlk_Ferrolink::enumerateAssyncStart(int mode, bool tooOldFirmwares, bool tooRecentFirmwares)
{
    return d->startEnumeration(mode, tooOldFirmwares, tooRecentFirmwares);
}

bool Frlk_Ferrolink::enumerateAssyncIsRunning() const
{
    return d->isEnumerating();
}

bool Frlk_Ferrolink::isEnumerating() const
{
    return d->isEnumerating();
}

bool Frlk_Ferrolink::enumerateAssyncWaitFor()
{
    return d->waitForEnumeration();
}

bool Frlk_Ferrolink::refreshNetworksList()
{
    return d->refreshNetworks();
}

void Frlk_Ferrolink::closeAndCleanDeviceList()
{
    d->closeAndClean();
}

// ---------------------------------------------------------------- device list

unsigned Frlk_Ferrolink::getDeviceCount() const
{
    return d->deviceCount();
}

Frlk_Device *Frlk_Ferrolink::getDevice(unsigned index) const
{
    return d->deviceAt(index);
}

bool Frlk_Ferrolink::tryLockDeviceList()
{
    // On failure the depth is untouched and the caller must not unlock. The mutex is recursive, so
    // the holding thread succeeds again: two successes give depth 2 and need two unlocks before
    // another thread gets the list.
    if (!d->listMutex().try_lock())
        return false;
    ++t_listLockDepth;
    return true;
}

void Frlk_Ferrolink::unlockDeviceList(bool notifyChanges)
{
    // Unlocking a mutex the thread does not own is undefined behaviour. The count is thread-local,
    // so a call from another thread finds 0 and stops here.
    if (t_listLockDepth <= 0) {
        Frlk_Log::write(Frlk_Log::Error, "unlockDeviceList() without a matching tryLockDeviceList(); ignored");
        return;
    }
    --t_listLockDepth;
    d->listMutex().unlock();
    // The caller decides whether to announce; nothing here compares the list with its earlier
    // content.
    if (notifyChanges)
        d->announceDeviceSetChanged();
}

unsigned Frlk_Ferrolink::lGetDeviceCount() const
{
    // Takes the list lock again inside, which its holder can do because the mutex is recursive.
    // The caller's own lock is what keeps this count valid for the lGetDevice() calls that follow.
    return d->deviceCount();
}

Frlk_Device *Frlk_Ferrolink::lGetDevice(unsigned index) const
{
    return d->deviceAt(index);
}

Frlk_Device *Frlk_Ferrolink::getDeviceByPathUid(const std::string &pathUid) const
{
    return d->deviceByPathUid(pathUid);
}

std::vector<Frlk_Device *> Frlk_Ferrolink::getDevicesByPathUid(const std::string &pathUid, Frlk_BusType busType) const
{
    return d->devicesByPathUid(pathUid, busType);
}

// ---------------------------------------------------------------- listeners

bool Frlk_Ferrolink::addCallBackEnumerate(CallBackEnumerate *listener)
{
    return d->enumerateListeners().add(listener);
}

bool Frlk_Ferrolink::removeCallBackEnumerate(CallBackEnumerate *listener)
{
    return d->enumerateListeners().remove(listener);
}

bool Frlk_Ferrolink::addCallBackHotPlug(Frlk_Bus::CallBackHotPlug *listener)
{
    return d->hotPlugListeners().add(listener);
}

bool Frlk_Ferrolink::removeCallBackHotPlug(Frlk_Bus::CallBackHotPlug *listener)
{
    return d->hotPlugListeners().remove(listener);
}

// ---------------------------------------------------------------- output and network

bool Frlk_Ferrolink::sendDmxSyncPacket()
{
    return d->sendDmxSync();
}

void Frlk_Ferrolink::beginOutputBatch()
{
    d->network().beginBatch();
}

bool Frlk_Ferrolink::endOutputBatch()
{
    // Used only for the message; the caller gets false and the Network_Refused error.
    int error = 0;
    if (d->network().endBatch(&error))
        return true;
    FRLK_SET_ERROR(Frlk_Error_Network_Refused,
                   "Network output could not be sent (errno " + std::to_string(error) + ")");
    return false;
}

bool Frlk_Ferrolink::setNetworkSettings(const Frlk_NetworkSettings &settings)
{
    return d->setNetworkSettings(settings);
}

Frlk_NetworkSettings Frlk_Ferrolink::getNetworkSettings() const
{
    return d->network().settings();
}

uint16_t Frlk_Ferrolink::getArtNetBoundPort() const
{
    return d->network().artNetPort();
}

uint16_t Frlk_Ferrolink::getSacnBoundPort() const
{
    return d->network().sacnPort();
}

std::array<uint8_t, 16> Frlk_Ferrolink::getSacnCid() const
{
    return d->sacnCid();
}

Frlk_InterCom *Frlk_Ferrolink::getInterCom() const
{
    // The address of an object that belongs to the instance, so it must not be used after
    // destroyInstance().
    return &d->interCom();
}

std::vector<Frlk_ThirdPart> Frlk_Ferrolink::getThirdPartLibs()
{
    // Beyond the C++ and system libraries the library builds on one
    // component: the JSON reader and writer of the stand-alone show format.
    const std::wstring jsonVersion = std::to_wstring(NLOHMANN_JSON_VERSION_MAJOR) + L"."
                                     + std::to_wstring(NLOHMANN_JSON_VERSION_MINOR) + L"."
                                     + std::to_wstring(NLOHMANN_JSON_VERSION_PATCH);
    // The holder as the installed package names it (its copyright file and
    // the header's SPDX line).
    return {Frlk_ThirdPart(Frlk_WString(L"JSON for Modern C++"), Frlk_WString(jsonVersion), Frlk_ThirdPart::LT_Mit,
                           Frlk_WString(L"https://github.com/nlohmann/json"), Frlk_WString(),
                           Frlk_WString(L"Copyright (c) 2013-2022 Niels Lohmann"))};
}

namespace {

// Deep enough for any stack; each level keeps a buffer the compiler cannot
// drop and works after the call, so the recursion is not turned into a loop.
int frlkFerrolinkRecurse(volatile char *previous, unsigned long depth)
{
    // Each level takes at least 4096 bytes of stack, so a stack of 8 MiB is used up within 2048
    // calls.
    volatile char buffer[4096];
    buffer[0] = char(previous ? previous[0] + 1 : 0);
    if (depth == 0)
        return buffer[0];
    return frlkFerrolinkRecurse(buffer, depth - 1) + buffer[depth % sizeof(buffer)];
}

} // namespace

void Frlk_Ferrolink::abort()
{
    std::abort();
}

void Frlk_Ferrolink::exit(int status)
{
    // Unlike abort(), this runs atexit handlers and static destructors. The instance is held by a
    // plain pointer, so its destructor does not run; that takes destroyInstance().
    std::exit(status);
}

void Frlk_Ferrolink::segmentationFault()
{
    // Pointer and target are both volatile, so the compiler may neither assume the null nor drop
    // the write.
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
    // Covers a system where the write does not fault. abort() then covers a signal handler that
    // returns, so the function keeps its noreturn promise.
    std::raise(SIGSEGV);
    std::abort();
}

void Frlk_Ferrolink::stackOverFlow()
{
    // ~0ul is the largest unsigned long, so the stack runs out long before the depth counts down
    // to 0.
    frlkFerrolinkRecurse(nullptr, ~0ul);
    std::abort();
}
