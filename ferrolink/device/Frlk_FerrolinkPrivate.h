#pragma once

#include "Frlk_ArtNetDiscovery.h"
#include "Frlk_ArtPollReplyLimit.h"
#include "Frlk_ArtNetPacket.h"
#include "Frlk_Bus.h"
#include "Frlk_DeviceBackendRegistry.h"
#include "Frlk_EventQueue.h"
#include "Frlk_Ferrolink.h"
#include "Frlk_HostAddress.h"
#include "Frlk_InterCom.h"
#include "Frlk_ListenerList.h"
#include "Frlk_NetworkEngine.h"
#include "Frlk_SacnPacket.h"
#include "Frlk_SacnSourceTracker.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Frlk_ArtNetBusConfiguration;
class Frlk_ArtNetNodeDevice;
class Frlk_Device;
class Frlk_DeviceBackend;
class Frlk_KvlNetBusConfiguration;
class Frlk_SacnBusConfiguration;
class Frlk_SacnNodeDevice;
class Frlk_SoftwareProfile;

// Inner workings of the library instance: device list, enumeration thread,
// monitor thread, network engine, buses and settings.
class Frlk_FerrolinkPrivate : public Frlk_NetworkEngine::Handler, public Frlk_DeviceBackendRegistry::Observer
{
public:
    Frlk_FerrolinkPrivate();
    ~Frlk_FerrolinkPrivate() override;

    static Frlk_FerrolinkPrivate &of(Frlk_Ferrolink &instance) { return *instance.d; }

    void shutdown();
    bool isShuttingDown() const { return m_shuttingDown.load(); }
    bool isLibraryThread() const;

    // Monitor thread.
    bool post(std::function<void()> event) { return m_events.post(std::move(event)); }
    bool waitForEvents(int timeoutMs) { return m_events.waitUntilProcessed(timeoutMs); }

    Frlk_InterCom &interCom() { return m_interCom; }
    Frlk_NetworkEngine &network() { return m_network; }
    // The lasting sACN component identifier, read from the settings file
    // on first use (and written there when it holds none).
    Frlk_SacnPacket::Cid sacnCid();
    std::string sacnSourceName() const;
    // Identifier and source name, copied without allocating (for the output
    // path).
    void copySacnIdentity(Frlk_SacnPacket::Cid &cid, char (&name)[64]);

    // Program registration.
    void setAssetDir(const Frlk_WString &folder);
    Frlk_WString assetDir() const;
    bool setSoftware(int id, const std::string &name, Frlk_SoftwareProfile *profile);
    int softwareId() const;
    std::string softwareName() const;
    Frlk_SoftwareProfile *profile() const;

    // Buses: active = enabled and supported by the program.
    Frlk_Bus *bus(Frlk_BusType type) const;
    bool isBusActive(Frlk_BusType type) const;
    bool setBusEnabled(Frlk_BusType type, bool enabled);
    Frlk_BusConfiguration *busConfiguration(Frlk_BusType type) const;

    // Enumeration.
    bool startEnumeration(int mode, bool tooOld, bool tooRecent);
    bool waitForEnumeration();
    bool isEnumerating() const;

    // Device list.
    std::recursive_mutex &listMutex() const { return m_listMutex; }
    unsigned deviceCount() const;
    Frlk_Device *deviceAt(unsigned index) const;
    Frlk_Device *deviceByPathUid(const std::string &pathUid) const;
    std::vector<Frlk_Device *> devicesByPathUid(const std::string &pathUid, Frlk_BusType bus) const;
    void closeAndClean();
    size_t retiredCount() const;
    // How long a departed device object stays after it left; it goes at the
    // end of the first enumeration after that which it did not take part
    // in, once nothing of the library still holds it. The program has been
    // told by then (hot-plug departure, state Destroyed, enumeration end).
    static constexpr int64_t DefaultRetiredGraceMs = 60000;
    void setRetiredGraceMs(int64_t ms) { m_retiredGraceMs.store(ms < 0 ? 0 : ms); }
    void announceDeviceSetChanged();

    // Devices added by hand.
    Frlk_Device *addArtNetNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask, uint16_t port);
    Frlk_Device *addSacnNode(const Frlk_HostAddress &ip, const Frlk_HostAddress &mask, uint16_t port);
    Frlk_Device *addKvlNetDevice(const Frlk_HostAddress &ip, uint16_t port, const std::string &user,
                                 const std::string &password);

    bool sendDmxSync();
    bool refreshNetworks();
    bool setNetworkSettings(const Frlk_NetworkSettings &settings);

    // IPv4 networks of the computer (loopback left out).
    struct LocalNetwork
    {
        uint32_t address;
        uint32_t netmask;
    };
    // Replaces what the system reports until useSystemNetworks (tests).
    void setLocalNetworks(const std::vector<LocalNetwork> &networks);
    void useSystemNetworks();
    // Mask of the computer's network holding ip; fallback when none does.
    Frlk_HostAddress netmaskFor(const Frlk_HostAddress &ip, const Frlk_HostAddress &fallback) const;
    // This computer's address on the network of a peer.
    uint32_t localAddressFacing(uint32_t peer) const;

    size_t sacnTrackedSourceCount() const { return m_sacnTracker.size(); }
    size_t artNetKnownNodeCount() const { return m_discovery.size(); }

    Frlk_ListenerList<Frlk_Ferrolink::CallBackEnumerate> &enumerateListeners() { return m_enumListeners; }
    Frlk_ListenerList<Frlk_Bus::CallBackHotPlug> &hotPlugListeners() { return m_hotPlugListeners; }

    // Hardware of the backend registry's providers.
    void onBackendPlugged(const std::shared_ptr<Frlk_DeviceBackend> &backend) override;
    void onBackendUnplugged(const std::shared_ptr<Frlk_DeviceBackend> &backend) override;
    void onBackendRestarted(const std::shared_ptr<Frlk_DeviceBackend> &backend) override;

    // Network traffic (receive thread).
    void onArtNetDatagram(uint32_t from, uint16_t fromPort, const uint8_t *data, size_t size) override;
    void onSacnDatagram(uint32_t from, uint16_t fromPort, const uint8_t *data, size_t size) override;

private:
    struct EnumerationRequest
    {
        int mode;
        bool tooOld;
        bool tooRecent;
        unsigned long long generation;
    };

    enum class PollResult
    {
        Sent,
        NoNetwork, // nothing to poll, or every destination unreachable
        Failed     // the Art-Net socket cannot open
    };

    void runEnumeration(EnumerationRequest request);
    bool pollArtNet(std::map<uint32_t, Frlk_ArtNetPacket::PollReply> &replies);
    PollResult sendArtPoll();
    void runPeriodicPoll();
    void startPeriodicPollLocked();
    void answerArtPoll(uint32_t from, uint16_t fromPort);
    bool isOwnPollReply(uint32_t from, const Frlk_ArtNetPacket::PollReply &reply) const;
    bool isLocalAddress(uint32_t address) const;
    std::vector<uint32_t> pollAddresses() const;
    void ensureCidLocked();
    bool acceptsBackend(const Frlk_DeviceBackend &backend, bool tooOld, bool tooRecent) const;
    std::shared_ptr<Frlk_Device> findLocked(const std::string &pathUid) const;
    // Moves a device out of the list; the object lives on (state Destroyed)
    // until the instance is destroyed, as the engine may still hold it.
    void retireLocked(size_t index);
    void postHotPlug(bool arrival, const std::shared_ptr<Frlk_Device> &device, int eventCode);
    void postDeviceSetChanged();
    static Frlk_DeviceDescription describe(const Frlk_Device &device);
    bool profileSupportsBus(Frlk_BusType type) const;
    bool profileAnnouncesManualChange(Frlk_BusType type) const;
    void updateSourceNameLocked();
    static int hotPlugCodeFor(Frlk_BusType bus);

    // Program registration.
    mutable std::mutex m_configMutex;
    Frlk_WString m_assetDir;
    int m_softwareId = -1;
    std::string m_softwareName;
    Frlk_SoftwareProfile *m_profile = nullptr;
    char m_sourceName[64] = {};
    std::string m_sourceNameSetting;

    std::array<std::unique_ptr<Frlk_Bus>, Frlk_BusTypeCount> m_buses;
    std::unique_ptr<Frlk_KvlNetBusConfiguration> m_kvlNetConfiguration;
    std::unique_ptr<Frlk_ArtNetBusConfiguration> m_artNetConfiguration;
    std::unique_ptr<Frlk_SacnBusConfiguration> m_sacnConfiguration;

    Frlk_InterCom m_interCom;
    // Guarded by m_configMutex.
    Frlk_SacnPacket::Cid m_cid{};
    bool m_cidLoaded = false;
    std::string m_settingsFile;

    // Device list.
    mutable std::recursive_mutex m_listMutex;
    std::vector<std::shared_ptr<Frlk_Device>> m_devices;
    // Departed devices, kept a while: the program may still hold them
    // between the departure and its handling of the news.
    struct Retired
    {
        std::shared_ptr<Frlk_Device> device;
        uint64_t atMs = 0;
        unsigned long long generation = 0; // the last enumeration started before
    };
    std::vector<Retired> m_retired;
    std::atomic<int64_t> m_retiredGraceMs{DefaultRetiredGraceMs};
    // Takes out (into gone) the departed devices whose grace is over.
    void purgeRetiredLocked(unsigned long long generation, std::vector<std::shared_ptr<Frlk_Device>> &gone);
    // Enumeration flags of the last request, also applied to hot plug.
    bool m_listTooOld = false;
    bool m_listTooRecent = false;

    // Enumeration thread.
    mutable std::mutex m_enumMutex;
    std::condition_variable m_enumDone;
    std::condition_variable m_enumStop;
    std::thread m_enumThread;
    std::thread::id m_enumThreadId;
    bool m_enumRunning = false;
    bool m_lastEnumerationOk = true;
    std::atomic<unsigned long long> m_generation{0};

    // Art-Net nodes heard from; ArtPoll also goes out every few seconds.
    Frlk_ArtNetDiscovery m_discovery;
    Frlk_ArtPollReplyLimit m_pollReplyLimit;
    std::mutex m_pollThreadMutex;
    std::condition_variable m_pollWake;
    std::thread m_pollThread;
    bool m_pollSettingsChanged = false;

    // The computer's IPv4 networks.
    mutable std::mutex m_interfacesMutex;
    std::vector<LocalNetwork> m_localNetworks;
    bool m_localNetworksFixed = false;

    // Last sACN sequence per source on the universes listened to.
    Frlk_SacnSourceTracker m_sacnTracker;

    Frlk_ListenerList<Frlk_Ferrolink::CallBackEnumerate> m_enumListeners;
    Frlk_ListenerList<Frlk_Bus::CallBackHotPlug> m_hotPlugListeners;

    std::atomic<bool> m_shuttingDown{false};
    Frlk_EventQueue m_events;
    Frlk_NetworkEngine m_network;
};
