/*
 * Keeps the library's shared state: buses, device list, network side and software profile. Devices
 * enter the list from an enumeration thread, from simulated hardware events or by hand, and leave
 * it through m_retired, which keeps them alive a while for callers holding raw pointers. Incoming
 * Art-Net and sACN datagrams are matched to listed nodes. m_listMutex guards the list,
 * m_configMutex the profile and names, m_enumMutex the enumeration thread; where the first two
 * nest, the list lock is taken first. close() and changeState() are called on devices after the
 * list lock is released.
 */
#include "Frlk_FerrolinkPrivate.h"

#include "Frlk_ArtNetBusConfiguration.h"
#include "Frlk_ArtNetNodeDevice.h"
#include "Frlk_Device.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_KvlNetBusConfiguration.h"
#include "Frlk_Log.h"
#include "Frlk_SacnBusConfiguration.h"
#include "Frlk_SacnNodeDevice.h"
#include "Frlk_SimulatedDevice.h"
#include "Frlk_SoftwareProfile.h"
#include "SimDevice.h"
#include "SimRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <random>
#include <unistd.h>

using ferrolink::sim::SimDevice;
using ferrolink::sim::SimDeviceConfig;
using ferrolink::sim::SimRegistry;

namespace {

// A caller's bus type has to pass this before it indexes m_buses, since an enum variable can hold
// a value outside its named ones.
bool validBus(Frlk_BusType type)
{
    return type >= 0 && type < Frlk_BusTypeCount;
}

Frlk_SacnPacket::Cid randomCid()
{
    // A version 4 UUID: random, fixed for the life of the instance.
    std::random_device device;
    // The clock is mixed in because the standard lets std::random_device repeat the same numbers;
    // instances created at different moments then still get different seeds.
    std::mt19937_64 generator((uint64_t(device()) << 32) ^ device()
                              ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    Frlk_SacnPacket::Cid cid;
    for (size_t i = 0; i < cid.size(); i += 8) {
        const uint64_t v = generator();
        // Each draw fills eight bytes, lowest first, so the size of Cid must be a multiple of 8 or
        // the last round would write past its end.
        for (size_t k = 0; k < 8; ++k)
            cid[i + k] = uint8_t(v >> (8 * k));
    }
    // The version and variant bits: the high half of byte 6 becomes 4 (0xAB turns into 0x4B) and
    // the top two bits of byte 8 become 10 (0xFF turns into 0xBF).
    cid[6] = uint8_t((cid[6] & 0x0F) | 0x40);
    cid[8] = uint8_t((cid[8] & 0x3F) | 0x80);
    return cid;
}

} // namespace

Frlk_FerrolinkPrivate::Frlk_FerrolinkPrivate()
    : m_interCom(uint32_t(::getpid())), m_cid(randomCid()), m_network(*this)
{
    // isBusActive() and setBusEnabled() use these entries without a null test, so they must exist
    // before anything can call in.
    for (int i = 0; i < Frlk_BusTypeCount; ++i)
        m_buses[size_t(i)].reset(new Frlk_Bus(Frlk_BusType(i)));
    m_kvlNetConfiguration.reset(new Frlk_KvlNetBusConfiguration(this));
    m_artNetConfiguration.reset(new Frlk_ArtNetBusConfiguration(this));
    m_sacnConfiguration.reset(new Frlk_SacnBusConfiguration(this));
    {
        // updateSourceNameLocked() expects its caller to hold m_configMutex.
        std::lock_guard<std::mutex> lock(m_configMutex);
        updateSourceNameLocked();
    }
    refreshNetworks();
    // Registered last, because onSimPlugged() may be called from here on and needs the buses and
    // the device list ready.
    SimRegistry::instance().setObserver(this);
}

Frlk_FerrolinkPrivate::~Frlk_FerrolinkPrivate()
{
    shutdown();
}

// The body runs once: exchange() returns the earlier value, so the destructor's call after an
// explicit shutdown returns at once. The order matters: first the sources of new work stop
// (simulated hardware, enumeration, network, events), then the devices are closed, and the profile
// goes last.
void Frlk_FerrolinkPrivate::shutdown()
{
    if (m_shuttingDown.exchange(true))
        return;
    SimRegistry::instance().clearObserver(this);

    std::thread enumeration;
    {
        // Taking this mutex after m_shuttingDown is set makes the wake-up below reliable:
        // pollArtNet() tests the flag under the same mutex, so it either sees the flag or is
        // already waiting when notify_all() comes. The join happens outside the lock because the
        // ending thread needs the mutex to clear m_enumRunning.
        std::lock_guard<std::mutex> lock(m_enumMutex);
        enumeration = std::move(m_enumThread);
    }
    m_enumStop.notify_all();
    if (enumeration.joinable())
        enumeration.join();

    m_network.stop();
    m_events.stop();

    std::vector<std::shared_ptr<Frlk_Device>> devices;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // The local vector keeps the devices alive until they are closed below, without the lock.
        // Retired devices are let go without a close().
        devices.swap(m_devices);
        m_retired.clear();
    }
    for (const auto &device : devices) {
        if (device->isUsable())
            device->close(Frlk_DS_Closed, Frlk_Error_NoError);
    }
    devices.clear();

    std::lock_guard<std::mutex> lock(m_configMutex);
    // The profile itself says who owns it; one that belongs to the application is just forgotten
    // here.
    if (m_profile && m_profile->shouldBeDeletedByFrlk())
        delete m_profile;
    m_profile = nullptr;
}

// True on the event queue, network receive and enumeration threads. The stored enumeration id
// counts only while m_enumRunning is set, since the system can give the id of an ended thread to a
// new one.
bool Frlk_FerrolinkPrivate::isLibraryThread() const
{
    if (m_events.isQueueThread() || m_network.isReceiveThread())
        return true;
    std::lock_guard<std::mutex> lock(m_enumMutex);
    return m_enumRunning && std::this_thread::get_id() == m_enumThreadId;
}

std::string Frlk_FerrolinkPrivate::sacnSourceName() const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    return std::string(m_sourceName);
}

// Copies the whole array, zero padding included, and allocates nothing, unlike sacnSourceName().
void Frlk_FerrolinkPrivate::copySacnSourceName(char (&out)[64]) const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    std::memcpy(out, m_sourceName, sizeof(out));
}

// The caller holds m_configMutex. The name from the network settings wins over the software name;
// the fixed name is used when both are empty.
void Frlk_FerrolinkPrivate::updateSourceNameLocked()
{
    std::string name = !m_sourceNameSetting.empty() ? m_sourceNameSetting
                       : !m_softwareName.empty()     ? m_softwareName
                                                     : std::string("Ferrolink");
    // One byte stays free and the rest is cleared, so the stored name ends in a zero, which
    // sacnSourceName() relies on, and no tail of a longer earlier name is left behind.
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
        // Setting the same pointer again must not free it, or m_profile would point at deleted
        // memory. A pointer obtained from profile() may be dead once another profile is set.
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

// Without a profile, all buses count as supported; a profile can only narrow that.
bool Frlk_FerrolinkPrivate::profileSupportsBus(Frlk_BusType type) const
{
    std::lock_guard<std::mutex> lock(m_configMutex);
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

// The bus's own switch and the profile must both agree. Enumeration, adding by hand and plug
// events all go by this answer.
bool Frlk_FerrolinkPrivate::isBusActive(Frlk_BusType type) const
{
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
    // A request made during a run starts nothing and still reports true; the running enumeration
    // keeps the filters it was started with.
    if (m_enumRunning)
        return true;
    if (m_enumThread.joinable()) {
        // The previous enumeration has finished its work; collect its thread.
        if (m_enumThread.get_id() == std::this_thread::get_id())
            m_enumThread.detach();
        else
            m_enumThread.join();
    }
    m_enumRunning = true;
    // Each run gets its own number. Devices retired from here on carry this number or a later one,
    // so this run's purge, which takes smaller numbers, leaves them alone.
    const EnumerationRequest request{mode, tooOld, tooRecent, ++m_generation};
    m_enumThread = std::thread([this, request] { runEnumeration(request); });
    // Stored before m_enumMutex is released: a callback on the new thread that calls
    // waitForEnumeration() or isLibraryThread() has to wait for the mutex and then finds the right
    // id.
    m_enumThreadId = m_enumThread.get_id();
    return true;
}

bool Frlk_FerrolinkPrivate::waitForEnumeration()
{
    std::unique_lock<std::mutex> lock(m_enumMutex);
    if (m_enumRunning && std::this_thread::get_id() == m_enumThreadId)
        return true; // asked from an enumeration callback: it cannot wait for itself
    m_enumDone.wait(lock, [this] { return !m_enumRunning; });
    // The ending thread releases m_enumMutex before it notifies and does not take it again, so
    // joining it while holding the mutex cannot deadlock.
    if (m_enumThread.joinable() && m_enumThread.get_id() != std::this_thread::get_id())
        m_enumThread.join();
    return m_lastEnumerationOk;
}

bool Frlk_FerrolinkPrivate::isEnumerating() const
{
    std::lock_guard<std::mutex> lock(m_enumMutex);
    return m_enumRunning;
}

// Decides whether a simulated device may be listed: it must be plugged in, firmware that is too
// old or too recent needs its flag, and a device with a valid holder is left out if the profile
// does not want used devices. Callers hold m_listMutex, so m_configMutex is taken inside it; code
// that nests them the other way round could deadlock.
bool Frlk_FerrolinkPrivate::acceptsSimDevice(const SimDevice &sim, bool tooOld, bool tooRecent) const
{
    if (!sim.isPlugged())
        return false;
    switch (sim.config().firmware) {
    case SimDeviceConfig::Firmware::TooOld:
        if (!tooOld)
            return false;
        break;
    case SimDeviceConfig::Firmware::TooRecent:
        if (!tooRecent)
            return false;
        break;
    case SimDeviceConfig::Firmware::Current:
        break;
    }
    if (sim.holder().isValid()) {
        std::lock_guard<std::mutex> lock(m_configMutex);
        if (m_profile && !m_profile->enumerateUsedDevice())
            return false;
    }
    return true;
}

// The enumeration thread's body, in three phases. Buses are polled and listeners told without the
// list lock; then m_devices is matched to the findings in one stretch under m_listMutex, so no
// reader sees it half updated; then states change and the end is reported, again without the lock.
void Frlk_FerrolinkPrivate::runEnumeration(EnumerationRequest request)
{
    // Clears m_enumRunning on each way out, the early return at shutdown included. It is declared
    // first and so destroyed last: the other locals, with the device references they hold, are
    // gone before a waiter wakes.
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
            // Copied so that close() runs without m_listMutex. The devices are closed but stay
            // listed, and the passes below decide about them.
            devices = m_devices;
        }
        for (const auto &device : devices) {
            if (device->isUsable())
                device->close(Frlk_DS_Closed, Frlk_Error_NoError);
        }
    }

    // A snapshot from before the Art-Net wait. The pass that adds devices tests isPlugged() again
    // through acceptsSimDevice(), so one unplugged meanwhile is not listed.
    const std::vector<std::shared_ptr<SimDevice>> simDevices = SimRegistry::instance().devices();
    std::map<uint32_t, Frlk_ArtNetPacket::PollReply> replies;
    std::array<bool, Frlk_BusTypeCount> active{};
    bool ok = true;
    for (int i = 0; i < Frlk_BusTypeCount; ++i) {
        const Frlk_BusType type = Frlk_BusType(i);
        // Asked once per run, so the passes over the list judge a bus by the same answer even if
        // setBusEnabled() is called in between.
        active[size_t(i)] = isBusActive(type);
        if (!active[size_t(i)]) {
            m_buses[size_t(i)]->setEnumerateStatus(Frlk_Error_NotSet);
            continue;
        }
        m_enumListeners.notify([type](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateBusStarted(type); });
        Frlk_ErrorCode status = Frlk_Error_NoError;
        // Art-Net is the one bus here whose enumeration can fail. A failure does not stop the
        // remaining buses; it makes the run as a whole report an error.
        if (type == Frlk_BT_Artnet && !pollArtNet(replies))
            status = Frlk_Error_Network_InvalidSocket;
        m_buses[size_t(i)]->setEnumerateStatus(status);
        if (status != Frlk_Error_NoError)
            ok = false;
        m_enumListeners.notify([type](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateBusFinished(type); });
        // Shutdown ends the run before the list is touched: onEnumerateEnd() is not called and
        // m_lastEnumerationOk keeps its earlier value.
        if (m_shuttingDown)
            return;
    }

    std::vector<std::shared_ptr<Frlk_Device>> gone;
    std::vector<Retired> purged;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // Remembered for onSimPlugged(), so a device plugged in later meets the same firmware
        // filters as this run.
        m_listTooOld = request.tooOld;
        m_listTooRecent = request.tooRecent;

        // The index moves on only past a kept device, because retireLocked() erases at i and the
        // next device slides into its place: of A, B and C with B gone, C is tested next, at index
        // 1.
        for (size_t i = 0; i < m_devices.size();) {
            Frlk_Device *d = m_devices[i].get();
            bool keep = validBus(d->getBusType()) && active[size_t(d->getBusType())];
            if (keep) {
                // A simulated device must still pass the filters, and an Art-Net node stays if it
                // was added by hand or answered this poll. Any other device, such as an sACN node,
                // stays while its bus is active.
                if (auto *sim = dynamic_cast<Frlk_SimulatedDevice *>(d))
                    keep = acceptsSimDevice(*sim->simDevice(), request.tooOld, request.tooRecent);
                else if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d))
                    keep = node->isManual() || replies.count(node->getIpAddress().toIPv4Address()) != 0;
            }
            if (keep) {
                ++i;
            } else {
                gone.push_back(m_devices[i]);
                retireLocked(i);
            }
        }

        // Devices already listed are skipped, so a device keeps its object, and callers keep their
        // pointers, from one enumeration to the next.
        for (const auto &sim : simDevices) {
            const Frlk_BusType bus = sim->config().bus;
            if (!validBus(bus) || !active[size_t(bus)] || findLocked(sim->pathUid())
                || !acceptsSimDevice(*sim, request.tooOld, request.tooRecent))
                continue;
            auto device = std::make_shared<Frlk_SimulatedDevice>(this, sim);
            sim->attach(device);
            m_devices.push_back(device);
        }

        for (const auto &entry : replies) {
            const Frlk_HostAddress ip(entry.first);
            std::shared_ptr<Frlk_Device> existing = findLocked(Frlk_ArtNetNodeDevice::pathUidFor(ip));
            auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(existing.get());
            if (!node) {
                // Created as not manual, so the first later enumeration that this node does not
                // answer removes it again.
                auto created = std::make_shared<Frlk_ArtNetNodeDevice>(this, ip, Frlk_HostAddress(255, 255, 255, 0),
                                                                       false);
                node = created.get();
                m_devices.push_back(created);
            }
            node->updateFromPollReply(entry.second);
        }

        // Devices reported gone before this enumeration started have had
        // their grace enumeration; let them go.
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            // A device unplugged while the generation is 4 is purged by run 5, as 4 < 5. One that
            // run 5 itself finds missing is marked 5, outlives this loop and goes in run 6.
            if (it->goneAt < request.generation) {
                purged.push_back(std::move(*it));
                it = m_retired.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Emptied after m_listMutex is released, so a device whose last reference was here is
    // destroyed without the lock.
    purged.clear();
    for (const auto &device : gone)
        device->changeState(Frlk_DS_Destroyed);

    if (!ok)
        FRLK_SET_ERROR(Frlk_Error_EnumerationFailed, std::string());
    {
        // Written before Finish clears m_enumRunning, so a thread released from
        // waitForEnumeration() reads the outcome of a finished run.
        std::lock_guard<std::mutex> lock(m_enumMutex);
        m_lastEnumerationOk = ok;
    }
    // Listeners are called while m_enumRunning is still set: isEnumerating() returns true there,
    // and startEnumeration() starts nothing.
    m_enumListeners.notify([](Frlk_Ferrolink::CallBackEnumerate *l) { l->onEnumerateEnd(); });
}

// Picks the targets of ArtPoll: the configured addresses, else the broadcast addresses that
// refreshNetworks() found, else the general broadcast.
std::vector<uint32_t> Frlk_FerrolinkPrivate::pollAddresses() const
{
    std::vector<uint32_t> result;
    for (const std::string &text : m_network.settings().artNetPollAddresses) {
        Frlk_HostAddress a;
        if (Frlk_HostAddress::parse(text, a))
            result.push_back(a.toIPv4Address());
    }
    // A configured list is final. If none of its entries can be parsed, the result is empty and
    // pollArtNet() fails without sending.
    if (!result.empty() || !m_network.settings().artNetPollAddresses.empty())
        return result;
    {
        std::lock_guard<std::mutex> lock(m_interfacesMutex);
        result = m_broadcastAddresses;
    }
    if (result.empty())
        result.push_back(0xFFFFFFFFu);
    return result;
}

// Sends ArtPoll and collects the answers that onArtNetDatagram() puts into m_pollReplies
// meanwhile. The result is true once one poll went out, even if no node answers.
bool Frlk_FerrolinkPrivate::pollArtNet(std::map<uint32_t, Frlk_ArtNetPacket::PollReply> &replies)
{
    if (!m_network.ensureArtNet())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_pollMutex);
        // Collecting starts before the first packet leaves, so a quick answer is not lost, and the
        // map is cleared so that no answer to an earlier poll counts.
        m_pollReplies.clear();
        m_collectingReplies = true;
    }
    uint8_t poll[Frlk_ArtNetPacket::PollSize];
    const size_t size = Frlk_ArtNetPacket::buildPoll(poll, sizeof(poll));
    const Frlk_NetworkSettings settings = m_network.settings();
    bool sent = false;
    for (uint32_t address : pollAddresses()) {
        if (m_network.sendArtNet(address, settings.artNetDestinationPort, poll, size))
            sent = true;
        else
            Frlk_Log::write(Frlk_Log::Warning, "ArtPoll to " + Frlk_HostAddress(address).toString() + " failed");
    }
    if (sent) {
        // Nodes answer within a few hundred milliseconds; collect until the
        // window closes (or the instance shuts down).
        std::unique_lock<std::mutex> lock(m_enumMutex);
        // Answers do not end the wait early, since the number of nodes is not known; an
        // enumeration with Art-Net thus lasts at least this timeout unless shutdown() cuts it
        // short. The mutex is free during the wait, so isEnumerating() and shutdown() can take it.
        m_enumStop.wait_for(lock, std::chrono::milliseconds(settings.artNetPollTimeoutMs),
                            [this] { return m_shuttingDown.load(); });
    }
    // The window closes and the answers are taken under one lock, so a late answer is either among
    // them or dropped.
    std::lock_guard<std::mutex> lock(m_pollMutex);
    m_collectingReplies = false;
    replies.swap(m_pollReplies);
    m_pollReplies.clear();
    return sent;
}

// Collects the directed broadcast addresses of the IPv4 interfaces that are up, loopback left out.
// If the interfaces cannot be read, the earlier list stays in use.
bool Frlk_FerrolinkPrivate::refreshNetworks()
{
    std::vector<uint32_t> addresses;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0) {
        FRLK_SET_ERROR(Frlk_Error_Network_NoAdapter, "The network interfaces cannot be read");
        return false;
    }
    for (ifaddrs *i = list; i; i = i->ifa_next) {
        // ifa_addr is null for an interface without an address. On Linux ifa_broadaddr shares its
        // storage with the peer address of a point-to-point link, so it is a broadcast address
        // only where IFF_BROADCAST is set.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)
            || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_BROADCAST) || !i->ifa_broadaddr)
            continue;
        const uint32_t b = ntohl(reinterpret_cast<const sockaddr_in *>(i->ifa_broadaddr)->sin_addr.s_addr);
        // Two adapters in one subnet have the same broadcast address; a single entry keeps the
        // nodes there from being polled twice.
        if (std::find(addresses.begin(), addresses.end(), b) == addresses.end())
            addresses.push_back(b);
    }
    ::freeifaddrs(list);
    std::lock_guard<std::mutex> lock(m_interfacesMutex);
    m_broadcastAddresses.swap(addresses);
    return true;
}

bool Frlk_FerrolinkPrivate::setNetworkSettings(const Frlk_NetworkSettings &settings)
{
    // Refused settings leave the source name as it was. Accepted ones with an empty name bring
    // back the software name.
    if (!m_network.configure(settings)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Network settings hold an address that is not IPv4");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_configMutex);
    m_sourceNameSetting = settings.sacnSourceName;
    updateSourceNameLocked();
    return true;
}

// ---------------------------------------------------------------- device list

std::shared_ptr<Frlk_Device> Frlk_FerrolinkPrivate::findLocked(const std::string &pathUid) const
{
    for (const auto &d : m_devices) {
        if (d->getPathUid() == pathUid)
            return d;
    }
    return nullptr;
}

// The caller holds m_listMutex. The device moves to m_retired, marked with the current generation,
// so raw pointers given out earlier stay valid until a later enumeration purges it or shutdown()
// runs.
void Frlk_FerrolinkPrivate::retireLocked(size_t index)
{
    m_retired.push_back(Retired{m_devices[index], m_generation.load()});
    m_devices.erase(m_devices.begin() + std::ptrdiff_t(index));
}

unsigned Frlk_FerrolinkPrivate::deviceCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    return unsigned(m_devices.size());
}

// The pointer carries no ownership; after the device leaves the list, m_retired keeps it valid for
// a limited time. An index can mean another device as soon as the list changes.
Frlk_Device *Frlk_FerrolinkPrivate::deviceAt(unsigned index) const
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    if (index >= m_devices.size()) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No device " + std::to_string(index));
        return nullptr;
    }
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
        // Taken from the back, so that no erase has to move the devices behind it.
        while (!m_devices.empty())
            retireLocked(m_devices.size() - 1);
    }
    // The copy made above lets close() and changeState() run without m_listMutex. Devices that are
    // not usable skip the close() but are marked destroyed too.
    for (const auto &device : devices) {
        if (device->isUsable())
            device->close(Frlk_DS_Closed, Frlk_Error_NoError);
        device->changeState(Frlk_DS_Destroyed);
    }
    if (!devices.empty())
        postDeviceSetChanged();
}

// A device without an identity interface is described with serial 0 and product code -1.
Frlk_DeviceDescription Frlk_FerrolinkPrivate::describe(const Frlk_Device &device)
{
    uint32_t serial = 0;
    int productCode = -1;
    if (const auto *identity = device.getInterface<Frlk_IdentityInterface>()) {
        serial = identity->getSerialNumber();
        productCode = identity->getProductCode();
    }
    return Frlk_DeviceDescription(device.getPathUid(), device.getBusType(), device.getDeviceTypeId(), serial,
                                  productCode, device.getName());
}

void Frlk_FerrolinkPrivate::postHotPlug(bool arrival, const std::shared_ptr<Frlk_Device> &device, int eventCode)
{
    // Taken now and copied into the posted call, which therefore holds no reference to the device;
    // it may be gone by the time listeners are told.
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

Frlk_Device *Frlk_FerrolinkPrivate::addArtNetNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask)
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
        // A node found by polling becomes manual, so later enumerations keep it without an answer.
        // The list does not change, so nothing is announced.
        if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(existing.get())) {
            node->setManual(true);
            return node;
        }
        // The default mask matters for output: sendDmxSync() derives the node's broadcast address
        // from it.
        auto node = std::make_shared<Frlk_ArtNetNodeDevice>(this, ip,
                                                            mask.isNull() ? Frlk_HostAddress(255, 255, 255, 0) : mask,
                                                            true);
        m_devices.push_back(node);
        result = node.get();
    }
    if (profileAnnouncesManualChange(Frlk_BT_Artnet))
        postDeviceSetChanged();
    return result;
}

Frlk_Device *Frlk_FerrolinkPrivate::addSacnNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask,
                                                uint16_t port)
{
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
        // The path uid is made from the IP alone, so an address stands for one node; adding it
        // again with another port changes the port of the listed node.
        std::shared_ptr<Frlk_Device> existing = findLocked(Frlk_SacnNodeDevice::pathUidFor(ip));
        if (auto *node = dynamic_cast<Frlk_SacnNodeDevice *>(existing.get())) {
            node->setPort(port);
            return node;
        }
        auto node = std::make_shared<Frlk_SacnNodeDevice>(this, ip,
                                                          mask.isNull() ? Frlk_HostAddress(255, 255, 255, 0) : mask,
                                                          port);
        m_devices.push_back(node);
        result = node.get();
    }
    if (profileAnnouncesManualChange(Frlk_BT_Sacn))
        postDeviceSetChanged();
    return result;
}

Frlk_Device *Frlk_FerrolinkPrivate::addKvlNetDevice(const Frlk_HostAddress &ip, uint16_t, const std::string &user,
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
    // The address is looked up among the simulated network devices; finding none is reported as a
    // timeout, as if nothing had answered.
    const std::shared_ptr<SimDevice> sim = SimRegistry::instance().findNetworkDevice(ip.toIPv4Address());
    if (!sim) {
        FRLK_SET_ERROR(Frlk_Error_Network_Timeout, "No device answers at " + ip.toString());
        return nullptr;
    }
    std::shared_ptr<Frlk_Device> device;
    bool created = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // An enumeration or a plug event may have listed the device already. It is then reused and
        // not announced, but still gets the credentials given here.
        device = findLocked(sim->pathUid());
        if (!device) {
            auto simulated = std::make_shared<Frlk_SimulatedDevice>(this, sim);
            sim->attach(simulated);
            device = simulated;
            m_devices.push_back(device);
            created = true;
        }
    }
    device->setCredential(password, user);
    if (created && profileAnnouncesManualChange(Frlk_BT_KvlNet))
        postDeviceSetChanged();
    return device.get();
}

// ---------------------------------------------------------------- output

bool Frlk_FerrolinkPrivate::sendDmxSync()
{
    // Directed broadcasts of the synced nodes' subnets, collected without
    // allocating (sync runs once per engine tick).
    uint32_t addresses[64];
    size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            if (!d->isUsable())
                continue;
            if (auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d.get())) {
                // takeFramesSinceSync() comes first, so it is called even for a node that takes no
                // part in sync. A node without frames since the last sync causes no packet.
                if (!d->takeFramesSinceSync() || !node->takesPartInSync())
                    continue;
                const uint32_t b = node->getIpAddress().broadcastFor(node->getNetmask()).toIPv4Address();
                // One ArtSync per broadcast address: two nodes in the same subnet add a single
                // entry. The array holds 64; a further subnet is skipped without an error.
                if (std::find(addresses, addresses + count, b) == addresses + count && count < 64)
                    addresses[count++] = b;
            } else if (auto *sim = dynamic_cast<Frlk_SimulatedDevice *>(d.get())) {
                // Simulated devices are synced by a direct call, so they add no address and need
                // no packet.
                if (d->takeFramesSinceSync())
                    sim->simSync();
            }
        }
    }
    // Having nothing to send counts as success, also when simulated devices were synced above.
    if (count == 0)
        return true;
    uint8_t packet[Frlk_ArtNetPacket::SyncSize];
    const size_t size = Frlk_ArtNetPacket::buildSync(packet, sizeof(packet));
    const uint16_t port = m_network.artNetDestinationPort();
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        // A failed send does not keep the remaining subnets from their sync; it sets the error and
        // turns the result to false.
        if (!m_network.sendArtNet(addresses[i], port, packet, size)) {
            FRLK_SET_ERROR(Frlk_Error_Network_Refused,
                           "ArtSync to " + Frlk_HostAddress(addresses[i]).toString() + " could not be sent");
            ok = false;
        }
    }
    return ok;
}

// ---------------------------------------------------------------- simulated hardware

void Frlk_FerrolinkPrivate::onSimPlugged(const std::shared_ptr<SimDevice> &sim)
{
    if (m_shuttingDown || !isBusActive(sim->config().bus))
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        // The device can already be listed if an enumeration or addKvlNetDevice() came first; no
        // arrival is reported then. The filters are those of the last enumeration.
        if (findLocked(sim->pathUid()) || !acceptsSimDevice(*sim, m_listTooOld, m_listTooRecent))
            return;
        auto simulated = std::make_shared<Frlk_SimulatedDevice>(this, sim);
        sim->attach(simulated);
        device = simulated;
        m_devices.push_back(device);
    }
    postHotPlug(true, device, hotPlugCodeFor(sim->config().bus));
    postDeviceSetChanged();
}

void Frlk_FerrolinkPrivate::onSimUnplugged(const std::shared_ptr<SimDevice> &sim)
{
    if (m_shuttingDown)
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (size_t i = 0; i < m_devices.size(); ++i) {
            auto *simulated = dynamic_cast<Frlk_SimulatedDevice *>(m_devices[i].get());
            // Compared by SimDevice object, not by path uid, so the entry removed is the one that
            // wraps this very device.
            if (simulated && simulated->simDevice() == sim) {
                device = m_devices[i];
                retireLocked(i);
                break;
            }
        }
    }
    // A device that was not listed, for example because its firmware was filtered out, leaves
    // without any event.
    if (!device)
        return;
    postHotPlug(false, device, hotPlugCodeFor(sim->config().bus));
    device->changeState(Frlk_DS_Destroyed);
    postDeviceSetChanged();
}

// The device keeps its object and its place in the list, so callers' pointers survive the restart.
// Listeners get an arrival with the restart code and no departure before it.
void Frlk_FerrolinkPrivate::onSimRestarted(const std::shared_ptr<SimDevice> &sim)
{
    if (m_shuttingDown)
        return;
    std::shared_ptr<Frlk_Device> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        device = findLocked(sim->pathUid());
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

void Frlk_FerrolinkPrivate::onArtNetDatagram(uint32_t from, uint16_t, const uint8_t *data, size_t size)
{
    const int op = Frlk_ArtNetPacket::opCode(data, size);
    if (op == Frlk_ArtNetPacket::OpPollReply) {
        Frlk_ArtNetPacket::PollReply reply;
        if (!Frlk_ArtNetPacket::parsePollReply(data, size, reply))
            return;
        // The address is the key under which runEnumeration() finds or creates the node, so a
        // reply that states none is filed under its sender.
        if (reply.ipAddress == 0)
            reply.ipAddress = from;
        std::lock_guard<std::mutex> lock(m_pollMutex);
        // Answers outside the window of pollArtNet() are dropped, so a reply alone does not add a
        // node to the list.
        if (!m_collectingReplies)
            return;
        auto it = m_pollReplies.find(reply.ipAddress);
        // With four universes stored for an address, a reply with bind index 2 and four more
        // leaves eight in one entry. A reply with bind index 0 or 1 replaces the entry.
        if (it != m_pollReplies.end() && reply.bindIndex > 1) {
            // Further ports of a node that answers once per group of ports.
            for (uint8_t u : reply.portUniverses)
                it->second.portUniverses.push_back(u);
        } else {
            m_pollReplies[reply.ipAddress] = reply;
        }
        return;
    }
    if (op != Frlk_ArtNetPacket::OpDmx)
        return;
    Frlk_ArtNetPacket::Dmx dmx;
    if (!Frlk_ArtNetPacket::parseDmx(data, size, dmx))
        return;
    // The shared pointers are collected under the lock and used after it, so delivery does not
    // hold up the list, and a node removed meanwhile lives until its data is delivered.
    std::vector<std::shared_ptr<Frlk_Device>> nodes;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            auto *node = dynamic_cast<Frlk_ArtNetNodeDevice *>(d.get());
            if (node && node->getIpAddress().toIPv4Address() == from)
                nodes.push_back(d);
        }
    }
    for (const auto &d : nodes)
        static_cast<Frlk_ArtNetNodeDevice *>(d.get())->deliverArtDmx(dmx.portAddress, dmx.data, dmx.length);
}

void Frlk_FerrolinkPrivate::onSacnDatagram(uint32_t from, uint16_t, const uint8_t *data, size_t size)
{
    Frlk_SacnPacket::Data packet;
    // Start code 0 marks ordinary DMX levels; packets with other start codes are not passed on.
    if (!Frlk_SacnPacket::parseData(data, size, packet) || packet.startCode != 0)
        return;
    // Sequence numbers run separately for each source and universe, so packets of one universe
    // cannot make those of another look out of date.
    const auto key = std::make_pair(packet.cid, packet.universe);
    {
        std::lock_guard<std::mutex> lock(m_sacnSequenceMutex);
        // The source ends its stream. Forgetting its number lets it start again at any value; the
        // slots in this packet are not delivered.
        if (packet.options & Frlk_SacnPacket::OptionStreamTerminated) {
            m_sacnSequences.erase(key);
            return;
        }
        auto it = m_sacnSequences.find(key);
        // The first packet of a source and universe is taken whatever its number. A refused packet
        // leaves the stored number as it was.
        if (it != m_sacnSequences.end() && !Frlk_SacnPacket::isSequenceAcceptable(it->second, packet.sequence))
            return;
        m_sacnSequences[key] = packet.sequence;
    }
    // Tested after the number is stored, so preview packets advance the sequence like live ones.
    if (packet.options & Frlk_SacnPacket::OptionPreview)
        return; // visualiser data, not for live input
    std::vector<std::shared_ptr<Frlk_Device>> nodes;
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        for (const auto &d : m_devices) {
            auto *node = dynamic_cast<Frlk_SacnNodeDevice *>(d.get());
            // A multicast node takes data from any sender, a unicast node only from its own
            // address. The universe is handed on with the data and not tested here.
            if (node && (node->isMulticast() || node->getIpAddress().toIPv4Address() == from))
                nodes.push_back(d);
        }
    }
    for (const auto &d : nodes)
        static_cast<Frlk_SacnNodeDevice *>(d.get())->deliverSacn(packet.universe, packet.slots, packet.slotCount);
}
