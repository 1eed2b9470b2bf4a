/*
 * Does the library's work: it owns the buses, the device list, the listeners and the enumeration
 * and poll threads. Devices enter the list from an enumeration, from a backend being plugged in,
 * or by hand; those that leave go through retireLocked(), which keeps them alive until a later
 * enumeration purges them. The list, the configuration, the local networks, the enumeration and
 * the poll thread each have their own mutex, and methods ending in Locked expect the caller to
 * hold the right one. Received datagrams feed the discovery table or the matching nodes.
 * shutdown() stops the threads before the members go.
 */
#include "Frlk_FerrolinkPrivate.h"

#include "Frlk_ThreadStart.h"

#include "Frlk_ArtNetBusConfiguration.h"
#include "Frlk_ArtNetNodeDevice.h"
#include "Frlk_Device.h"
#include "Frlk_DeviceBackend.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_KvlNetBusConfiguration.h"
#include "Frlk_Log.h"
#include "Frlk_SacnBusConfiguration.h"
#include "Frlk_SacnNodeDevice.h"
#include "Frlk_SettingsFile.h"
#include "Frlk_SoftwareProfile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <random>
#include <unistd.h>

namespace {

// Must pass before a bus type is used as an index into m_buses or the active flags, since public
// callers can cast any integer to the type.
bool validBus(Frlk_BusType type)
{
    return type >= 0 && type < Frlk_BusTypeCount;
}

Frlk_SacnPacket::Cid randomCid()
{
    // A version 4 UUID: random, fixed for the life of the instance.
    std::random_device device;
    // Two draws fill the 64-bit seed, and the clock is mixed in so that the seed does not rest on
    // the random device alone.
    std::mt19937_64 generator((uint64_t(device()) << 32) ^ device()
                              ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    Frlk_SacnPacket::Cid cid;
    for (size_t i = 0; i < cid.size(); i += 8) {
        // Each draw fills 8 bytes, lowest byte first, so two draws fill the 16 bytes of the
        // identifier.
        const uint64_t v = generator();
        for (size_t k = 0; k < 8; ++k)
            cid[i + k] = uint8_t(v >> (8 * k));
    }
    // Sets the version nibble to 4 and, on the next line, the two variant bits to 10: 0xAB becomes
    // 0x4B in byte 6, and 0xFF becomes 0xBF in byte 8.
    cid[6] = uint8_t((cid[6] & 0x0F) | 0x40);
    cid[8] = uint8_t((cid[8] & 0x3F) | 0x80);
    return cid;
}

// Milliseconds of the monotonic clock: good for ages and time-outs, not for dates. A change of the
// system time does not move it.
uint64_t ferrolinkPrivateNowMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// Errors of a send that mean there is no network to reach, not a fault.
bool ferrolinkPrivateIsOffline(int error)
{
    // sendArtPoll() does not count these as failures, so a computer with its cable unplugged still
    // enumerates without an error.
    return error == ENETUNREACH || error == EHOSTUNREACH || error == ENETDOWN || error == EADDRNOTAVAIL;
}

} // namespace

Frlk_FerrolinkPrivate::Frlk_FerrolinkPrivate()
    : m_interCom(uint32_t(::getpid())), m_cid(randomCid()), m_network(*this)
{
    // isBusActive() dereferences the entry after a range check alone, so each valid type needs its
    // object here.
    for (int i = 0; i < Frlk_BusTypeCount; ++i)
        m_buses[size_t(i)].reset(new Frlk_Bus(Frlk_BusType(i)));
    m_kvlNetConfiguration.reset(new Frlk_KvlNetBusConfiguration(this));
    m_artNetConfiguration.reset(new Frlk_ArtNetBusConfiguration(this));
    m_sacnConfiguration.reset(new Frlk_SacnBusConfiguration(this));
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        updateSourceNameLocked();
    }
    refreshNetworks();
    // Registered last: from here on the registry can call onBackendPlugged(), which uses the buses
    // and the configuration set up above.
    Frlk_DeviceBackendRegistry::instance().setObserver(this);
}

Frlk_FerrolinkPrivate::~Frlk_FerrolinkPrivate()
{
    shutdown();
}

void Frlk_FerrolinkPrivate::shutdown()
{
    // The exchange lets one caller through. destroyInstance(), the destructor of Frlk_Ferrolink
    // and the one above all call this, and the later calls return here.
    if (m_shuttingDown.exchange(true))
        return;
    Frlk_DeviceBackendRegistry::instance().clearObserver(this);

    std::thread enumeration;
    {
        // Taking the mutex after the flag was set closes a gap: the enumeration thread either sees
        // the flag when it tests it or is already waiting when notify_all comes. The thread is
        // moved out so that the join runs without the mutex, which that thread needs in order to
        // finish.
        std::lock_guard<std::mutex> lock(m_enumMutex);
        enumeration = std::move(m_enumThread);
    }
    m_enumStop.notify_all();
    if (enumeration.joinable())
        enumeration.join();
    std::thread periodicPoll;
    {
        // Same order as above: flag, mutex, then notify. startPeriodicPollLocked() tests the flag
        // under this mutex, so no new poll thread starts once this one is taken out.
        std::lock_guard<std::mutex> lock(m_pollThreadMutex);
        periodicPoll = std::move(m_pollThread);
    }
    m_pollWake.notify_all();
    if (periodicPoll.joinable())
        periodicPoll.join();

    // Devices close while the network is still up, so sACN streams end
    // with their termination packets.
    std::vector<std::shared_ptr<Frlk_Device>> devices;
    std::vector<Retired> retired;
    {
        // Both lists are swapped out, so devices are closed and destroyed without the list lock,
        // and other callers find an empty list meanwhile.
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        devices.swap(m_devices);
        retired.swap(m_retired);
    }
    for (const auto &device : devices) {
        if (device->isUsable())
            device->close(Frlk_DS_Closed, Frlk_Error_NoError);
    }

    // The network and the event queue stop before the devices are released, because received data
    // is delivered to those devices.
    m_network.stop();
    m_events.stop();
    devices.clear();
    retired.clear();

    std::lock_guard<std::mutex> lock(m_configMutex);
    // The profile goes last, since the receive thread asks it through isBusActive(). It is deleted
    // only when it says that it belongs to the library.
    if (m_profile && m_profile->shouldBeDeletedByFrlk())
        delete m_profile;
    m_profile = nullptr;
}

bool Frlk_FerrolinkPrivate::isLibraryThread() const
{
    if (m_events.isQueueThread() || m_network.isReceiveThread())
        return true;
    std::lock_guard<std::mutex> lock(m_enumMutex);
    // The id is compared only while an enumeration runs, because the system may give the id of a
    // finished thread to a new one.
    return m_enumRunning && std::this_thread::get_id() == m_enumThreadId;
}

std::string Frlk_FerrolinkPrivate::sacnSourceName() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return std::string(m_sourceName);
}

void Frlk_FerrolinkPrivate::copySacnIdentity(Frlk_SacnPacket::Cid &cid, char (&name)[64])
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    // Identifier and name are copied under one lock, so a packet does not mix the name from before
    // a settings change with the identifier from after it.
    ensureCidLocked();
    cid = m_cid;
    // Copies the full 64 bytes with their zero padding, so m_sourceName must be at least that
    // large.
    std::memcpy(name, m_sourceName, sizeof(name));
}

Frlk_SacnPacket::Cid Frlk_FerrolinkPrivate::sacnCid()
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    ensureCidLocked();
    return m_cid;
}

void Frlk_FerrolinkPrivate::ensureCidLocked()
{
    // Receivers tell sources apart by their identifier, so it stays the same
    // from one run of the program to the next.
    if (m_cidLoaded)
        return;
    // Set before the file is read, so each settings file is tried once. When loading or saving
    // fails, later calls repeat neither the disk access nor the warning.
    m_cidLoaded = true;
    Frlk_SettingsFile file(m_settingsFile.empty() ? Frlk_SettingsFile::defaultPath() : m_settingsFile);
    const bool loaded = file.load();
    Frlk_SacnPacket::Cid stored{};
    if (loaded && Frlk_SacnPacket::cidFromText(file.value("sacn-cid"), stored)
        && stored != Frlk_SacnPacket::Cid{}) {
        m_cid = stored;
        return;
    }
    // Reached when the file cannot be read or holds no usable identifier. The new one is written
    // back at once for the next run.
    m_cid = randomCid();
    file.setValue("sacn-cid", Frlk_SacnPacket::cidToText(m_cid));
    if (!file.save())
        Frlk_Log::write(Frlk_Log::Warning, "the sACN identifier cannot be kept in \"" + file.path()
                                               + "\"; this run uses a new one");
}

void Frlk_FerrolinkPrivate::updateSourceNameLocked()
{
    // The name from the network settings wins over the software name; the library's own name is
    // used when both are empty.
    std::string name = !m_sourceNameSetting.empty() ? m_sourceNameSetting
                       : !m_softwareName.empty()     ? m_softwareName
                                                     : std::string("Ferrolink");
    // Leaves one byte for the terminator. Clearing the field first removes the tail of a longer
    // earlier name: when Bar follows Studio, only zeros stand behind it.
    name.resize(std::min<size_t>(name.size(), sizeof(m_sourceName) - 1));
    std::memset(m_sourceName, 0, sizeof(m_sourceName));
    std::memcpy(m_sourceName, name.data(), name.size());
}

void Frlk_FerrolinkPrivate::setAssetDir(const Frlk_WString &folder)
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    m_assetDir = folder;
}

Frlk_WString Frlk_FerrolinkPrivate::assetDir() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return m_assetDir;
}

bool Frlk_FerrolinkPrivate::setSoftware(int id, const std::string &name, Frlk_SoftwareProfile *profile)
{
    if (id < 0) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "A software id cannot be negative");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        // Registering the same profile again must not delete it, hence the comparison. A replaced
        // one is deleted under the lock, so no method here is in the middle of a call to it;
        // pointers handed out by profile() end with it.
        if (m_profile && m_profile != profile && m_profile->shouldBeDeletedByFrlk())
            delete m_profile;
        m_profile = profile;
        m_softwareId = id;
        m_softwareName = name;
        updateSourceNameLocked();
    }
    m_interCom.setOwnSoftware(id, name);
    return true;
}

int Frlk_FerrolinkPrivate::softwareId() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return m_softwareId;
}

std::string Frlk_FerrolinkPrivate::softwareName() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return m_softwareName;
}

Frlk_SoftwareProfile *Frlk_FerrolinkPrivate::profile() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return m_profile;
}

bool Frlk_FerrolinkPrivate::profileSupportsBus(Frlk_BusType type) const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    // Without a profile each bus counts as supported. The profile is called with m_configMutex
    // held, so its overrides must not call back into methods that take this mutex, such as
    // softwareName(): it is not recursive.
    return !m_profile || m_profile->getBusSupport(type);
}

bool Frlk_FerrolinkPrivate::profileAnnouncesManualChange(Frlk_BusType type) const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return !m_profile || m_profile->updateDeviceListOnManualChange(type);
}

Frlk_Bus *Frlk_FerrolinkPrivate::bus(Frlk_BusType type) const
{
    return validBus(type) ? m_buses[size_t(type)].get() : nullptr;
}

bool Frlk_FerrolinkPrivate::isBusActive(Frlk_BusType type) const
{
    // Two switches must agree, the bus's own flag and the program's profile. The range check comes
    // first because it guards the index.
    return validBus(type) && m_buses[size_t(type)]->isEnabled() && profileSupportsBus(type);
}

bool Frlk_FerrolinkPrivate::setBusEnabled(Frlk_BusType type, bool enabled)
{
    if (!validBus(type)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Unknown bus type " + std::to_string(static_cast<int>(type)));
        return false;
    }
    m_buses[size_t(type)]->setEnabled(enabled);
    return true;
}

Frlk_BusConfiguration *Frlk_FerrolinkPrivate::busConfiguration(Frlk_BusType type) const
{
    switch (type) {
    case Frlk_BT_KvlNet: return m_kvlNetConfiguration.get();
    case Frlk_BT_Artnet: return m_artNetConfiguration.get();
    case Frlk_BT_Sacn: return m_sacnConfiguration.get();
    default: break;
    }
    FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported,
                   "Devices cannot be added by hand on bus " + Frlk_Bus::getNameForBusType(type));
    return nullptr;
}

int Frlk_FerrolinkPrivate::hotPlugCodeFor(Frlk_BusType bus)
{
    // KvlNet alone gets the network code; any other bus is reported with the USB one.
    return bus == Frlk_BT_KvlNet ? Frlk_Bus::HotPlug_NetworkDevice : Frlk_Bus::HotPlug_UsbDevice;
}

// ---------------------------------------------------------------- enumeration

bool Frlk_FerrolinkPrivate::startEnumeration(int mode, bool tooOld, bool tooRecent)
{
    if (m_shuttingDown) {
        FRLK_SET_ERROR(Frlk_Error_Internal, "The library is shutting down");
        return false;
    }
    if (mode < 0) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Unknown enumeration mode " + std::to_string(mode));
        return false;
    }
    std::lock_guard<std::mutex> lock(m_enumMutex);
    // A second start joins the running enumeration; its own mode and firmware flags are not
    // applied.
    if (m_enumRunning)
        return true;
    // Assigning to a joinable std::thread ends the program, so the old one must be joined or
    // detached first. Joining with m_enumMutex held cannot deadlock: m_enumRunning is already
    // false, and clearing it was the last step for which that thread needed the mutex.
    if (m_enumThread.joinable()) {
        // The previous enumeration has finished its work; collect its thread.
        if (m_enumThread.get_id() == std::this_thread::get_id())
            m_enumThread.detach();
        else
            m_enumThread.join();
    }
    // Set under the lock, before the thread exists. A callback that asks for the mutex waits until
    // m_enumThreadId is filled in as well, so waitForEnumeration() recognises its own thread.
    m_enumRunning = true;
    // Takes m_pollThreadMutex inside m_enumMutex. Code that holds the poll mutex must therefore
    // not ask for m_enumMutex, or the two threads could block each other.
    startPeriodicPollLocked();
    // The number rises with each enumeration started. The copy in the request lets the purge tell
    // devices retired before this run from those retired during it.
    const EnumerationRequest request{mode, tooOld, tooRecent, ++m_generation};
    m_enumThread = std::thread([this, request] {
        Frlk_ThreadStart::threadStarted();
        runEnumeration(request);
    });
    m_enumThreadId = m_enumThread.get_id();
    return true;
}

bool Frlk_FerrolinkPrivate::waitForEnumeration()
{
    std::unique_lock<std::mutex> lock(m_enumMutex);
    if (m_enumRunning && std::this_thread::get_id() == m_enumThreadId)
        return true; // asked from an enumeration callback: it cannot wait for itself
    // Returns at once when nothing runs; the answer is then that of the last finished enumeration.
    m_enumDone.wait(lock, [this] { return !m_enumRunning; });
    // Another waiter may have joined the thread already, or shutdown() may have moved it out,
    // hence the joinable test.
    if (m_enumThread.joinable() && m_enumThread.get_id() != std::this_thread::get_id())
        m_enumThread.join();
    // The enumeration thread recorded the failure; the waiting thread is
    // told too, since each thread reads its own last error.
    if (!m_lastEnumerationOk)
        Frlk_Object::setErrorD(Frlk_Error_EnumerationFailed, std::string(), false, __FILE__, __LINE__);
    return m_lastEnumerationOk;
}

bool Frlk_FerrolinkPrivate::isEnumerating() const
{
    std::lock_guard<std::mutex> lock(m_enumMutex);
    return m_enumRunning;
}

bool Frlk_FerrolinkPrivate::acceptsBackend(const Frlk_DeviceBackend &backend, bool tooOld, bool tooRecent) const
{
    // The one filter for enumeration and hot plug alike, so both apply the same rules to a
    // backend.
    if (!backend.isPlugged())
        return false;
    switch (backend.firmwareMatch()) {
    case Frlk_DeviceBackend::FirmwareMatch::TooOld:
        if (!tooOld)
            return false;
        break;
    case Frlk_DeviceBackend::FirmwareMatch::TooRecent:
        if (!tooRecent)
            return false;
        break;
    case Frlk_DeviceBackend::FirmwareMatch::Current:
        break;
    }
    if (backend.isHeldByOtherInstance()) {
        // Callers hold m_listMutex here, so the order is list first, then configuration. Code that
        // holds m_configMutex must not ask for the list lock.
        std::lock_guard<std::mutex> lock(m_configMutex);
        if (m_profile && !m_profile->enumerateUsedDevice())
            return false;
    }
    return true;
}

void Frlk_FerrolinkPrivate::runEnumeration(EnumerationRequest request)
{
    // Declared first and so destroyed last: each way out, the early return at shutdown included,
    // clears m_enumRunning and wakes the waiters. Without it waitForEnumeration() would hang.
    // Waiters are released only after the last callback and the purge.
    struct Finish
    {
        Frlk_FerrolinkPrivate *self;
        ~Finish()
        {
            {
                std::lock_guard<std::mutex> lock(self->m_enumMutex);
                self->m_enumRunning = false;
            }
            self->m_enumDone.notify_all();
        }
    } finish{this};

    bool closeAll = false;
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        closeAll = m_profile && m_profile->enumerateCloseAllDevices();
    }
    if (closeAll) {
        std::vector<std::shared_ptr<Frlk_Device>> devices;
        {
            std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            // A copy, because close() runs without the list lock and the list may change
            // meanwhile; the shared pointers keep the devices alive.
            devices = m_devices;
        }
        for (const auto &device : devices) {
            if (device->isUsable())
                device->close(Frlk_DS_Closed, Frlk_Error_NoError);
        }
    }

    // Taken before the wait for Art-Net replies. A backend unplugged since then fails the
    // isPlugged() test of acceptsBackend(); one plugged since then comes in through
    // onBackendPlugged().
    const std::vector<std::shared_ptr<Frlk_DeviceBackend>> backends =
        Frlk_DeviceBackendRegistry::instance().pluggedBackends();
    std::map<uint32_t, Frlk_ArtNetPacket::PollReply> replies;
    std::array<bool, Frlk_BusTypeCount> active{};
    bool ok = true;
    for (int i = 0; i < Frlk_BusTypeCount; ++i) {
        const Frlk_BusType type = Frlk_BusType(i);
        // The answer is kept for the whole run, so a bus switched off midway is still treated as
        // active when the list is updated below.
        active[size_t(i)] = isBusActive(type);
        if (!active[size_t(i)]) {
            m_buses[size_t(i)]->setEnumerateStatus(Frlk_Error_NotSet);
            continue;
        }
        m_enumListeners.notify([type](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateBusStarted(type); });
        Frlk_ErrorCode status = Frlk_Error_NoError;
        // Only Art-Net has work to do here, as the hardware comes from the registry's list. A
        // failed poll marks this bus and the whole run, but the remaining buses still take their
        // turn.
        if (type == Frlk_BT_Artnet && !pollArtNet(replies))
            status = Frlk_Error_Network_InvalidSocket;
        m_buses[size_t(i)]->setEnumerateStatus(status);
        if (status != Frlk_Error_NoError)
            ok = false;
        m_enumListeners.notify([type](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateBusFinished(type); });
        if (m_shuttingDown)
            return;
    }

    std::vector<std::shared_ptr<Frlk_Device>> gone;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // Kept for onBackendPlugged(), so hardware plugged in later meets the same firmware filter
        // as this enumeration.
        m_listTooOld = request.tooOld;
        m_listTooRecent = request.tooRecent;

        for (size_t i = 0; i < m_devices.size();) {
            Frlk_Device *d = m_devices[i].get();
            // Devices of an inactive bus go. Otherwise a device with a backend must still pass the
            // filter, and an Art-Net node must be manual or have answered. Devices of neither kind
            // stay.
            bool keep = validBus(d->getBusType()) && active[size_t(d->getBusType())];
            if (keep) {
                if (const Frlk_DeviceBackend *backend = d->backend())
                    keep = acceptsBackend(*backend, request.tooOld, request.tooRecent);
                else if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d))
                    keep = node->isManual() || replies.count(node->getIpAddress().toIPv4Address()) != 0;
            }
            if (keep) {
                ++i;
            } else {
                // Copied before retireLocked() erases the slot. The index then stays put, because
                // the next device moves into it: with A, B and C, when B leaves at index 1, C
                // stands at index 1 for the next pass.
                gone.push_back(m_devices[i]);
                retireLocked(i);
            }
        }

        for (const auto &backend : backends) {
            const Frlk_BusType bus = backend->busType();
            // findLocked() keeps one device per path UID, so a device already in the list stays
            // the same object.
            if (!validBus(bus) || !active[size_t(bus)] || findLocked(backend->pathUid())
                || !acceptsBackend(*backend, request.tooOld, request.tooRecent))
                continue;
            m_devices.push_back(backend->createDevice(this));
        }

        // The map is sorted by address, so new nodes join the list in ascending IP order. A node
        // already listed, manual or not, is only refreshed.
        for (const auto &entry : replies) {
            const Frlk_HostAddress ip(entry.first);
            std::shared_ptr<Frlk_Device> existing = findLocked(Frlk_ArtNetNodeDevice::pathUidFor(ip));
            auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(existing.get());
            if (!node) {
                // ArtSync goes to the directed broadcast of the node's
                // network, so the node takes the mask of the computer's
                // network it is on (itself alone when none holds it).
                auto created = std::make_shared<Frlk_ArtNetNodeDevice>(
                    this, ip, netmaskFor(ip, Frlk_HostAddress(255, 255, 255, 255)), false);
                node = created.get();
                m_devices.push_back(created);
            }
            node->updateFromPollReply(entry.second);
        }
    }
    // The state changes without the list lock, once the devices are out of the list and before
    // onEnumerateEnd() tells the listeners.
    for (const auto &device : gone)
        device->changeState(Frlk_DS_Destroyed);

    if (!ok)
        FRLK_SET_ERROR(Frlk_Error_EnumerationFailed, std::string());
    {
        // Stored before Finish releases the waiters, so waitForEnumeration() returns the result of
        // this run. An early return at shutdown leaves the earlier result in place.
        std::lock_guard<std::mutex> lock(m_enumMutex);
        m_lastEnumerationOk = ok;
    }
    m_enumListeners.notify([](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateEnd(); });

    // Departed devices do not pile up for the life of the process (a node
    // heard once, from a forged reply say, leaves a device behind).
    std::vector<std::shared_ptr<Frlk_Device>> purged;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        purgeRetiredLocked(request.generation, purged);
    }
    purged.clear(); // destroyed outside the list's lock
}

std::vector<uint32_t> Frlk_FerrolinkPrivate::pollAddresses() const
{
    std::vector<uint32_t> result;
    const Frlk_NetworkSettings settings = m_network.settings();
    for (const std::string &text : settings.artNetPollAddresses) {
        Frlk_HostAddress a;
        // Entries that do not parse are skipped. If the settings name addresses and none of them
        // parses, the result is empty; the broadcasts below are used only when the settings name
        // none.
        if (Frlk_HostAddress::parse(text, a))
            result.push_back(a.toIPv4Address());
    }
    if (!result.empty() || !settings.artNetPollAddresses.empty())
        return result;
    // The directed broadcast of every network of the computer; none when it
    // has no network.
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    for (const LocalNetwork &n : m_localNetworks) {
        if (n.netmask == 0xFFFFFFFFu)
            continue; // a point-to-point link has no broadcast
        const uint32_t b = n.address | ~n.netmask;
        if (std::find(result.begin(), result.end(), b) == result.end())
            result.push_back(b);
    }
    return result;
}

Frlk_FerrolinkPrivate::PollResult Frlk_FerrolinkPrivate::sendArtPoll()
{
    if (!m_network.ensureArtNet())
        return PollResult::Failed;
    uint8_t poll[Frlk_ArtNetPacket::PollSize];
    const size_t size = Frlk_ArtNetPacket::buildPoll(poll, sizeof(poll));
    const uint16_t port = m_network.artNetDestinationPort();
    bool sent = false;
    bool failed = false;
    for (uint32_t address : pollAddresses()) {
        int error = 0;
        if (m_network.sendArtNet(address, port, poll, size, &error)) {
            sent = true;
        } else if (!ferrolinkPrivateIsOffline(error)) {
            failed = true;
            Frlk_Log::write(Frlk_Log::Warning, "ArtPoll to " + Frlk_HostAddress(address).toString()
                                                   + " failed (errno " + std::to_string(error) + ")");
        }
    }
    // One address reached is enough. With one poll sent, one unreachable and one failed for
    // another reason, the result is Sent, and the last leaves only its warning in the log. With no
    // address at all neither flag is set, and the result is NoNetwork.
    if (sent)
        return PollResult::Sent;
    return failed ? PollResult::Failed : PollResult::NoNetwork;
}

bool Frlk_FerrolinkPrivate::pollArtNet(std::map<uint32_t, Frlk_ArtNetPacket::PollReply> &replies)
{
    if (!m_localNetworksFixed)
        refreshNetworks(); // a cable plugged since the last pass counts
    const Frlk_NetworkSettings settings = m_network.settings();
    // Read before sending, so that even an immediate reply is not older than the start.
    const uint64_t pollStart = ferrolinkPrivateNowMs();
    const PollResult result = sendArtPoll();
    if (result == PollResult::Sent) {
        // Nodes have until the time-out to answer (or the instance shuts
        // down).
        std::unique_lock<std::mutex> lock(m_enumMutex);
        // The wait gives up m_enumMutex, so isEnumerating() and a second startEnumeration() are
        // not held up. It lasts the full time-out unless the library shuts down, as nobody knows
        // how many nodes will answer.
        m_enumStop.wait_for(lock, std::chrono::milliseconds(settings.artNetPollTimeoutMs),
                            [this] { return m_shuttingDown.load(); });
    }
    // Nodes that answered this poll or the periodic one before it.
    const uint64_t since = pollStart >= settings.artNetPollIntervalMs ? pollStart - settings.artNetPollIntervalMs : 0;
    // With a start at 10000 ms and an interval of 3000 ms, nodes heard since 7000 ms count; the
    // limit stops at 0 because an unsigned difference would wrap. The map is filled even when
    // sending failed, so nodes heard lately are not dropped for one bad poll.
    replies = m_discovery.nodesSince(since);
    // Without a network there are no nodes to find; that is no failure.
    return result != PollResult::Failed;
}

void Frlk_FerrolinkPrivate::startPeriodicPollLocked()
{
    std::lock_guard<std::mutex> lock(m_pollThreadMutex);
    // The thread starts with the first enumeration and runs until shutdown; later enumerations
    // find it joinable and leave it alone.
    if (m_pollThread.joinable() || m_shuttingDown)
        return;
    m_pollThread = std::thread([this] {
        Frlk_ThreadStart::threadStarted();
        runPeriodicPoll();
    });
}

void Frlk_FerrolinkPrivate::runPeriodicPoll()
{
    std::unique_lock<std::mutex> lock(m_pollThreadMutex);
    for (;;) {
        const Frlk_NetworkSettings settings = m_network.settings();
        // Tested under the mutex before each wait, so a settings change made during a poll, while
        // the mutex was free, is not missed.
        const auto woken = [this] { return m_shuttingDown.load() || m_pollSettingsChanged; };
        // An interval of 0 turns periodic polling off. The thread then sleeps until a shutdown or
        // a settings change, and both leave this pass before the poll below.
        if (settings.artNetPollIntervalMs == 0)
            m_pollWake.wait(lock, woken);
        else
            m_pollWake.wait_for(lock, std::chrono::milliseconds(settings.artNetPollIntervalMs), woken);
        if (m_shuttingDown)
            return;
        // New settings restart the wait with the new interval; the change itself sends no poll.
        if (m_pollSettingsChanged) {
            m_pollSettingsChanged = false;
            continue;
        }
        // Interfaces are read and packets sent without the mutex, so setNetworkSettings() and
        // shutdown() do not wait for them.
        lock.unlock();
        if (isBusActive(Frlk_BT_Artnet)) {
            if (!m_localNetworksFixed)
                refreshNetworks();
            sendArtPoll();
            // Forget nodes silent for several rounds; the list keeps them
            // until the next enumeration.
            const uint64_t keep = 3ull * (uint64_t(settings.artNetPollIntervalMs) + settings.artNetPollTimeoutMs);
            const uint64_t now = ferrolinkPrivateNowMs();
            // With an interval of 2500 ms and a time-out of 3000 ms, nodes silent for more than
            // 16500 ms are forgotten. The test keeps the unsigned difference from wrapping while
            // the clock still reads less than that.
            if (now > keep)
                m_discovery.expire(now - keep);
        }
        lock.lock();
    }
}

bool Frlk_FerrolinkPrivate::refreshNetworks()
{
    std::vector<LocalNetwork> networks;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0) {
        FRLK_SET_ERROR(Frlk_Error_Network_NoAdapter, "The network interfaces cannot be read");
        return false;
    }
    for (ifaddrs *i = list; i; i = i->ifa_next) {
        // Leaves IPv4 interfaces that are up and not loopback. The null tests come first because
        // getifaddrs() can report entries without an address or a netmask.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_netmask || !(i->ifa_flags & IFF_UP)
            || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        LocalNetwork n;
        // Kept in host byte order, so networks and broadcasts can be worked out with plain integer
        // operations.
        n.address = ntohl(reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr.s_addr);
        n.netmask = ntohl(reinterpret_cast<const sockaddr_in *>(i->ifa_netmask)->sin_addr.s_addr);
        // The full mask marks a link without broadcast: pollAddresses() skips it, and in
        // netmaskFor() it matches its own address alone.
        if (!(i->ifa_flags & IFF_BROADCAST))
            n.netmask = 0xFFFFFFFFu;
        networks.push_back(n);
    }
    ::freeifaddrs(list);
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    // The list was built outside the lock, so readers see either the old one or the complete new
    // one. While the networks are fixed, the list just read is thrown away and the call still
    // succeeds.
    if (!m_localNetworksFixed)
        m_localNetworks.swap(networks);
    return true;
}

void Frlk_FerrolinkPrivate::setLocalNetworks(const std::vector<LocalNetwork> &networks)
{
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    m_localNetworks = networks;
    // From here on refreshNetworks() leaves the list alone, until useSystemNetworks() clears the
    // flag.
    m_localNetworksFixed = true;
}

void Frlk_FerrolinkPrivate::useSystemNetworks()
{
    {
        std::lock_guard<std::mutex> lock(m_interfacesMutex);
        m_localNetworksFixed = false;
    }
    // Called after the lock is released, because refreshNetworks() takes the same non-recursive
    // mutex.
    refreshNetworks();
}

Frlk_HostAddress Frlk_FerrolinkPrivate::netmaskFor(const Frlk_HostAddress &ip, const Frlk_HostAddress &fallback) const
{
    const uint32_t a = ip.toIPv4Address();
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    for (const LocalNetwork &n : m_localNetworks) {
        if ((n.address & n.netmask) == (a & n.netmask))
            return Frlk_HostAddress(n.netmask);
    }
    return fallback;
}

uint32_t Frlk_FerrolinkPrivate::localAddressFacing(uint32_t peer) const
{
    // refreshNetworks() drops loopback interfaces, so a peer in 127.x.x.x is handled apart and
    // answered with 127.0.0.1.
    if ((peer >> 24) == 127)
        return 0x7F000001u;
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    for (const LocalNetwork &n : m_localNetworks) {
        if ((n.address & n.netmask) == (peer & n.netmask))
            return n.address;
    }
    // A peer on none of the local networks gets the first interface's address; 0 means that the
    // computer has no network.
    return m_localNetworks.empty() ? 0 : m_localNetworks.front().address;
}

bool Frlk_FerrolinkPrivate::isLocalAddress(uint32_t address) const
{
    if ((address >> 24) == 127)
        return true;
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    for (const LocalNetwork &n : m_localNetworks) {
        if (n.address == address)
            return true;
    }
    return false;
}

bool Frlk_FerrolinkPrivate::setNetworkSettings(const Frlk_NetworkSettings &settings)
{
    // Comes first, so refused settings leave the source name and the settings file as they were.
    if (!m_network.configure(settings)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Network settings hold an address that is not IPv4");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        m_sourceNameSetting = settings.sacnSourceName;
        updateSourceNameLocked();
        // Another file may hold another identifier, so the next request for it reads that file.
        // With the same file the identifier does not change.
        if (settings.settingsFile != m_settingsFile) {
            m_settingsFile = settings.settingsFile;
            m_cidLoaded = false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_pollThreadMutex);
        // Set under the mutex and then signalled, so the poll thread takes up the new interval now
        // and not after the old one has run out.
        m_pollSettingsChanged = true;
    }
    m_pollWake.notify_all();
    return true;
}

// ---------------------------------------------------------------- device list

std::shared_ptr<Frlk_Device> Frlk_FerrolinkPrivate::findLocked(const std::string &pathUid) const
{
    // The caller holds m_listMutex. The shared pointer returned keeps the device alive after that
    // lock is released.
    for (const auto &d : m_devices) {
        if (d->getPathUid() == pathUid)
            return d;
    }
    return nullptr;
}

void Frlk_FerrolinkPrivate::retireLocked(size_t index)
{
    // The retired list takes its reference before the erase drops the other one, so plain pointers
    // handed out by deviceAt() or addArtNetNode() stay valid until the device is purged.
    m_retired.push_back(Retired{m_devices[index], ferrolinkPrivateNowMs(), m_generation.load()});
    m_devices.erase(m_devices.begin() + std::ptrdiff_t(index));
}

void Frlk_FerrolinkPrivate::purgeRetiredLocked(unsigned long long generation,
                                               std::vector<std::shared_ptr<Frlk_Device>> &gone)
{
    // Read while the caller holds m_listMutex, under which the entries were stamped, so the age
    // cannot wrap. A device retired during enumeration 5 carries the number 5: enumeration 5 keeps
    // it, and 6 may release it once the grace time has passed.
    const uint64_t now = ferrolinkPrivateNowMs();
    const uint64_t grace = uint64_t(m_retiredGraceMs.load());
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        // Only this list holds it (no event of the library is on its way
        // with it), it left before this enumeration started, and long ago.
        if (it->generation < generation && now - it->atMs >= grace && it->device.use_count() == 1) {
            // Moved out rather than destroyed, so the device's destructor runs in the caller once
            // the list lock is released.
            gone.push_back(std::move(it->device));
            it = m_retired.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned Frlk_FerrolinkPrivate::deviceCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return unsigned(m_devices.size());
}

Frlk_Device *Frlk_FerrolinkPrivate::deviceAt(unsigned index) const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    if (index >= m_devices.size()) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No device " + std::to_string(index));
        return nullptr;
    }
    // A plain pointer has no share in the ownership and does not show in the use_count() that the
    // purge tests. Its holder must not count on it beyond the grace time once the device has left
    // the list.
    return m_devices[index].get();
}

Frlk_Device *Frlk_FerrolinkPrivate::deviceByPathUid(const std::string &pathUid) const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return findLocked(pathUid).get();
}

std::vector<Frlk_Device *> Frlk_FerrolinkPrivate::devicesByPathUid(const std::string &pathUid, Frlk_BusType bus) const
{
    std::vector<Frlk_Device *> result;
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    for (const auto &d : m_devices) {
        if (d->getPathUid() == pathUid && (bus == Frlk_BT_ALL || d->getBusType() == bus))
            result.push_back(d.get());
    }
    return result;
}

size_t Frlk_FerrolinkPrivate::retiredCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return m_retired.size();
}

void Frlk_FerrolinkPrivate::closeAndClean()
{
    std::vector<std::shared_ptr<Frlk_Device>> devices;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        devices = m_devices;
        // Retiring from the back means that no erase has to move other devices; the copy above
        // keeps the original order for closing.
        while (!m_devices.empty())
            retireLocked(m_devices.size() - 1);
    }
    for (const auto &device : devices) {
        if (device->isUsable())
            device->close(Frlk_DS_Closed, Frlk_Error_NoError);
        // A device that is not usable skips the close but still becomes destroyed. Both steps run
        // without the list lock.
        device->changeState(Frlk_DS_Destroyed);
    }
    if (!devices.empty())
        postDeviceSetChanged();
}

Frlk_DeviceDescription Frlk_FerrolinkPrivate::describe(const Frlk_Device &device)
{
    uint32_t serial = 0;
    int productCode = -1;
    // Without an identity interface the serial number stays 0 and the product code -1.
    if (const auto *identity = device.getInterface<Frlk_IdentityInterface>()) {
        serial = identity->getSerialNumber();
        productCode = identity->getProductCode();
    }
    return Frlk_DeviceDescription(device.getPathUid(), device.getBusType(), device.getDeviceTypeId(), serial,
                                  productCode, device.getName());
}

void Frlk_FerrolinkPrivate::postHotPlug(bool arrival, const std::shared_ptr<Frlk_Device> &device, int eventCode)
{
    // Built now and copied into the event, so listeners get the device as it was at this moment
    // and the event holds no reference to it.
    const Frlk_DeviceDescription description = describe(*device);
    post([this, arrival, description, eventCode] {
        m_hotPlugListeners.notify([&](Frlk_Bus::CallBackHotPlug *l) {
            if (arrival)
                l->onHotPlugArrival(description, eventCode);
            else
                l->onHotPlugLeft(description, eventCode);
        });
    });
}

void Frlk_FerrolinkPrivate::postDeviceSetChanged()
{
    post([this] {
        m_hotPlugListeners.notify([](Frlk_Bus::CallBackHotPlug *l) { l->onHotPlugDeviceListChanged(); });
    });
}

void Frlk_FerrolinkPrivate::announceDeviceSetChanged()
{
    postDeviceSetChanged();
}

// ---------------------------------------------------------------- manual devices

Frlk_Device *Frlk_FerrolinkPrivate::addArtNetNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask,
                                                  uint16_t port)
{
    if (ip.isNull()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "An Art-Net node needs an IP address");
        return nullptr;
    }
    if (!isBusActive(Frlk_BT_Artnet)) {
        FRLK_SET_ERROR(Frlk_Error_BusDisabled, std::string());
        return nullptr;
    }
    Frlk_Device *result = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        std::shared_ptr<Frlk_Device> existing = findLocked(Frlk_ArtNetNodeDevice::pathUidFor(ip));
        if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(existing.get())) {
            // A node first found by an enumeration becomes manual, so later enumerations keep it
            // even when it stops answering. Port 0 leaves its port as it is.
            node->setManual(true);
            if (port != 0)
                node->setPort(port);
            return node;
        }
        auto node = std::make_shared<Frlk_ArtNetNodeDevice>(
            this, ip, mask.isNull() ? netmaskFor(ip, Frlk_HostAddress(255, 255, 255, 255)) : mask, true, port);
        m_devices.push_back(node);
        result = node.get();
    }
    // Reached only for a new node, as an existing one was returned above, and asked once the list
    // lock is released.
    if (profileAnnouncesManualChange(Frlk_BT_Artnet))
        postDeviceSetChanged();
    return result;
}

Frlk_Device *Frlk_FerrolinkPrivate::addSacnNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask,
                                                uint16_t port)
{
    // Port 0 is refused here, for a node already in the list as well, whereas addArtNetNode()
    // accepts it.
    if (ip.isNull() || port == 0) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "An sACN node needs an IP address and a port");
        return nullptr;
    }
    if (!isBusActive(Frlk_BT_Sacn)) {
        FRLK_SET_ERROR(Frlk_Error_BusDisabled, std::string());
        return nullptr;
    }
    Frlk_Device *result = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        std::shared_ptr<Frlk_Device> existing = findLocked(Frlk_SacnNodeDevice::pathUidFor(ip));
        if (auto *node = dynamic_cast<Frlk_SacnNodeDevice *>(existing.get())) {
            node->setPort(port);
            return node;
        }
        auto node = std::make_shared<Frlk_SacnNodeDevice>(
            this, ip, mask.isNull() ? netmaskFor(ip, Frlk_HostAddress(255, 255, 255, 255)) : mask, port);
        m_devices.push_back(node);
        result = node.get();
    }
    if (profileAnnouncesManualChange(Frlk_BT_Sacn))
        postDeviceSetChanged();
    return result;
}

Frlk_Device *Frlk_FerrolinkPrivate::addKvlNetDevice(const Frlk_HostAddress &ip, uint16_t port, const std::string &user,
                                                    const std::string &password)
{
    if (ip.isNull()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "A network device needs an IP address");
        return nullptr;
    }
    if (!isBusActive(Frlk_BT_KvlNet)) {
        FRLK_SET_ERROR(Frlk_Error_BusDisabled, std::string());
        return nullptr;
    }
    // Looked up before the list lock is taken, so the search does not hold up readers of the list.
    const std::shared_ptr<Frlk_DeviceBackend> backend =
        Frlk_DeviceBackendRegistry::instance().findNetworkBackend(ip.toIPv4Address(), port);
    if (!backend) {
        FRLK_SET_ERROR(Frlk_Error_Network_Timeout,
                       "No device answers at " + ip.toString() + ":" + std::to_string(port));
        return nullptr;
    }
    std::shared_ptr<Frlk_Device> device;
    bool created = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        device = findLocked(backend->pathUid());
        if (!device) {
            device = backend->createDevice(this);
            m_devices.push_back(device);
            created = true;
        }
    }
    // Also done for a device that was already listed, so a second call can bring other
    // credentials. Only a created device is announced.
    device->setCredential(password, user);
    if (created && profileAnnouncesManualChange(Frlk_BT_KvlNet))
        postDeviceSetChanged();
    return device.get();
}

// ---------------------------------------------------------------- output

bool Frlk_FerrolinkPrivate::sendDmxSync()
{
    // Directed broadcasts of the synced nodes' subnets, each at the port of
    // its nodes, collected without allocating (sync runs once per engine
    // tick).
    uint32_t addresses[64];
    uint16_t ports[64];
    size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            if (!d->isUsable())
                continue;
            if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d.get())) {
                // takeFramesSinceSync() stands first, so it is called for a node outside sync too.
                if (!d->takeFramesSinceSync() || !node->takesPartInSync())
                    continue;
                const uint32_t b = node->getIpAddress().broadcastFor(node->getNetmask()).toIPv4Address();
                const uint16_t p = node->destinationPort();
                bool known = false;
                for (size_t i = 0; i < count && !known; ++i)
                    known = addresses[i] == b && ports[i] == p;
                if (!known && count < 64) {
                    addresses[count] = b;
                    ports[count++] = p;
                }
            } else if (d->backend()) {
                if (d->takeFramesSinceSync())
                    d->sendSync();
            }
        }
    }
    // Having nothing to sync on the network counts as success; devices with a backend were served
    // in the loop above.
    if (count == 0)
        return true;
    uint8_t packet[Frlk_ArtNetPacket::SyncSize];
    const size_t size = Frlk_ArtNetPacket::buildSync(packet, sizeof(packet));
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        // Sent after the list lock is released. A failure does not stop the loop, so the remaining
        // networks still get their sync, and the call then answers false.
        if (!m_network.sendArtNet(addresses[i], ports[i], packet, size)) {
            FRLK_SET_ERROR(Frlk_Error_Network_Refused,
                           "ArtSync to " + Frlk_HostAddress(addresses[i]).toString() + " could not be sent");
            ok = false;
        }
    }
    return ok;
}

// ---------------------------------------------------------------- hardware of the backend registry

void Frlk_FerrolinkPrivate::onBackendPlugged(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    if (m_shuttingDown || !isBusActive(backend->busType()))
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // The flags are those of the last enumeration. A device that an enumeration has already
        // added is neither added nor announced again.
        if (findLocked(backend->pathUid()) || !acceptsBackend(*backend, m_listTooOld, m_listTooRecent))
            return;
        device = backend->createDevice(this);
        m_devices.push_back(device);
    }
    postHotPlug(true, device, hotPlugCodeFor(backend->busType()));
    postDeviceSetChanged();
}

void Frlk_FerrolinkPrivate::onBackendUnplugged(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    if (m_shuttingDown)
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (size_t i = 0; i < m_devices.size(); ++i) {
            // Matched by the backend object. Whether the bus is active is not asked, so a device
            // leaves even when its bus was switched off meanwhile.
            if (m_devices[i]->backend() == backend.get()) {
                device = m_devices[i];
                retireLocked(i);
                break;
            }
        }
    }
    if (!device)
        return;
    // Comes before the state change, so the description is taken while the device is not yet
    // marked destroyed.
    postHotPlug(false, device, hotPlugCodeFor(backend->busType()));
    device->changeState(Frlk_DS_Destroyed);
    postDeviceSetChanged();
}

void Frlk_FerrolinkPrivate::onBackendRestarted(const std::shared_ptr<Frlk_DeviceBackend> &backend)
{
    if (m_shuttingDown)
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // The device keeps its object and its place in the list, so pointers the program holds
        // stay valid through a restart. Hardware that is not listed causes no event.
        device = findLocked(backend->pathUid());
    }
    if (!device)
        return;
    // The restart drops the connection; the device comes back closed.
    device->changeState(Frlk_DS_Restarting);
    device->changeState(Frlk_DS_Closed);
    postHotPlug(true, device, Frlk_Bus::HotPlug_DeviceRestarted);
    postDeviceSetChanged();
}

// ---------------------------------------------------------------- network input

void Frlk_FerrolinkPrivate::answerArtPoll(uint32_t from, uint16_t fromPort)
{
    // Every Art-Net device answers ArtPoll, controllers included; the poll
    // this program broadcast itself needs no answer.
    if (isLocalAddress(from) && fromPort == m_network.artNetPort())
        return;
    bool firstRefusal = false;
    // The first refusal is reported apart, so the log gets its warning then and not with each
    // dropped poll.
    if (!m_pollReplyLimit.allow(from, ferrolinkPrivateNowMs(), &firstRefusal)) {
        if (firstRefusal)
            Frlk_Log::write(Frlk_Log::Warning, "ArtPoll from " + Frlk_HostAddress(from).toString()
                                                   + " not answered: more polls this second than Art-Net"
                                                     " controllers send");
        return;
    }
    Frlk_ArtNetPacket::PollReply reply;
    reply.ipAddress = localAddressFacing(from);
    reply.udpPort = 0x1936;
    reply.bindIndex = 1;
    reply.style = 1; // a controller
    const std::string name = sacnSourceName();
    // The short name field of Art-Net has 18 bytes with its terminator, so 17 characters fit.
    reply.shortName = name.substr(0, 17);
    reply.longName = name;
    const std::vector<uint8_t> packet = Frlk_ArtNetPacket::buildPollReply(reply);
    int error = 0;
    if (!m_network.sendArtNet(from, m_network.artNetDestinationPort(), packet.data(), packet.size(), &error))
        Frlk_Log::write(Frlk_Log::Warning, "ArtPollReply to " + Frlk_HostAddress(from).toString()
                                               + " failed (errno " + std::to_string(error) + ")");
}

bool Frlk_FerrolinkPrivate::isOwnPollReply(uint32_t from, const Frlk_ArtNetPacket::PollReply &reply) const
{
    // Recognises the reply that answerArtPoll() builds, so the program does not list itself as a
    // node. The name is compared too, because another controller on this computer can share the
    // style and the address.
    return reply.style == 1 && isLocalAddress(from) && reply.longName == sacnSourceName();
}

void Frlk_FerrolinkPrivate::onArtNetDatagram(uint32_t from, uint16_t fromPort, const uint8_t *data, size_t size)
{
    const int op = Frlk_ArtNetPacket::opCode(data, size);
    if (op == Frlk_ArtNetPacket::OpPoll) {
        // A poll shorter than 12 bytes, or one that comes while Art-Net is inactive, is dropped
        // without an answer.
        if (size >= 12 && !m_shuttingDown && isBusActive(Frlk_BT_Artnet))
            answerArtPoll(from, fromPort);
        return;
    }
    if (op == Frlk_ArtNetPacket::OpPollReply) {
        Frlk_ArtNetPacket::PollReply reply;
        if (!Frlk_ArtNetPacket::parsePollReply(data, size, reply) || !isBusActive(Frlk_BT_Artnet)
            || isOwnPollReply(from, reply))
            return;
        // The node is where the reply came from, whatever address it claims.
        m_discovery.addReply(from, reply, ferrolinkPrivateNowMs());
        return;
    }
    if (op != Frlk_ArtNetPacket::OpDmx)
        return;
    Frlk_ArtNetPacket::Dmx dmx;
    if (!Frlk_ArtNetPacket::parseDmx(data, size, dmx))
        return;
    std::vector<std::shared_ptr<Frlk_Device>> nodes;
    {
        // Nodes are gathered under the lock and served after it, so delivery does not hold up the
        // list, and a node retired in between stays alive through its shared pointer.
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d.get());
            if (node && node->getIpAddress().toIPv4Address() == from)
                nodes.push_back(d);
        }
    }
    // static_cast is enough, as the dynamic_cast above let only this type in.
    for (const auto &d : nodes)
        static_cast<Frlk_ArtNetNodeDevice *>(d.get())->deliverArtDmx(dmx.portAddress, dmx.data, dmx.length);
}

void Frlk_FerrolinkPrivate::onSacnDatagram(uint32_t from, uint16_t, const uint8_t *data, size_t size)
{
    Frlk_SacnPacket::Data packet;
    // Start code 0 marks ordinary dimmer levels; data with other start codes must not reach the
    // inputs as levels.
    if (!Frlk_SacnPacket::parseData(data, size, packet) || packet.startCode != 0)
        return;
    // Only universes this program listens to are looked at, so a flood of
    // other sources and universes costs no memory.
    std::vector<std::shared_ptr<Frlk_Device>> nodes;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            auto *node = dynamic_cast<Frlk_SacnNodeDevice *>(d.get());
            // A multicast node takes its universe from any sender, the others only from their own
            // address.
            if (node && (node->isMulticast() || node->getIpAddress().toIPv4Address() == from)
                && node->listensTo(packet.universe))
                nodes.push_back(d);
        }
    }
    if (nodes.empty())
        return;
    // Comes before the preview test, so the tracker sees the sequence numbers of preview packets
    // too.
    if (!m_sacnTracker.accept(packet.cid, packet.universe, packet.sequence,
                              (packet.options & Frlk_SacnPacket::OptionStreamTerminated) != 0,
                              ferrolinkPrivateNowMs()))
        return;
    if (packet.options & Frlk_SacnPacket::OptionPreview)
        return; // visualiser data, not for live input
    for (const auto &d : nodes)
        static_cast<Frlk_SacnNodeDevice *>(d.get())->deliverSacn(packet.universe, packet.slotData, packet.slotCount);
}
