#pragma once

// Shared fixtures of the hardware-access layer tests: a fresh library
// instance that only ever talks to 127.0.0.1, and listeners that log what
// they were told (and on which thread) so tests can wait for it.

#include "Ferrolink.h"
#include "FrlkSim.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace frlktest {

constexpr int kWaitMs = 5000;

// The library's settings file of this test run (a folder removed at exit),
// so the tests never touch the user's own configuration.
inline std::string testSettingsFile()
{
    static QTemporaryDir folder;
    return (folder.path() + QStringLiteral("/ferrolink.conf")).toStdString();
}

// Every destination on loopback; ports picked by the system unless a test
// gives its own.
inline Frlk_NetworkSettings loopbackSettings(uint16_t artNetDestinationPort = 9)
{
    Frlk_NetworkSettings s;
    s.bindAddress = "127.0.0.1";
    s.artNetListenPort = 0;
    s.artNetDestinationPort = artNetDestinationPort;
    s.artNetPollAddresses = {"127.0.0.1"};
    s.artNetPollTimeoutMs = 300;
    s.artNetPollIntervalMs = 0; // ArtPoll only when a test enumerates
    s.sacnListenPort = 0;
    s.settingsFile = testSettingsFile();
    return s;
}

// A new library instance with no simulated hardware. The network buses are
// off unless a test needs them, so enumerations stay fast.
inline void resetLibrary(bool networkBuses = false, uint16_t artNetDestinationPort = 9)
{
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    Frlk_Ferrolink &lib = libFrw();
    lib.setNetworkSettings(loopbackSettings(artNetDestinationPort));
    lib.setBusTypeEnabled(Frlk_BT_Artnet, networkBuses);
    lib.setBusTypeEnabled(Frlk_BT_Sacn, networkBuses);
}

inline ferrolink::sim::SimDeviceConfig usbConfig(uint32_t serial, int universes = 2)
{
    ferrolink::sim::SimDeviceConfig deviceConfig;
    deviceConfig.bus = Frlk_BT_KvlUsb;
    deviceConfig.serial = serial;
    deviceConfig.dmxUniverseCount = universes;
    deviceConfig.name = L"Interface " + std::to_wstring(serial);
    return deviceConfig;
}

inline ferrolink::sim::SimDeviceConfig networkConfig(uint32_t serial, const std::string &ip)
{
    ferrolink::sim::SimDeviceConfig deviceConfig;
    deviceConfig.bus = Frlk_BT_KvlNet;
    deviceConfig.serial = serial;
    deviceConfig.ipAddress = ip;
    deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_Ethernet, Frlk_IT_DmxInOut};
    deviceConfig.name = L"Controller " + std::to_wstring(serial);
    return deviceConfig;
}

// Enumerates synchronously; true when the enumeration succeeded.
inline bool enumerate(bool tooOld = false, bool tooRecent = false)
{
    return libFrw().enumerateAssyncStart(1, tooOld, tooRecent) && libFrw().enumerateAssyncWaitFor();
}

inline QByteArray bytesOf(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), int(v.size()));
}

// Thread-safe list of events with waiting.
class EventLog
{
public:
    void add(const QString &event)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events << event;
            m_threads.push_back(std::this_thread::get_id());
        }
        m_changed.notify_all();
    }

    QStringList events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    int count(const QString &event) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events.count(event);
    }

    bool waitFor(const QString &event, int times = 1, int timeoutMs = kWaitMs) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_events.count(event) >= times; });
    }

    // True when no event was logged on the given thread.
    bool noneOnThread(std::thread::id thread) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &t : m_threads) {
            if (t == thread)
                return false;
        }
        return true;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
        m_threads.clear();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QStringList m_events;
    std::vector<std::thread::id> m_threads;
};

class EnumRecorder : public Frlk_Ferrolink::CallBackEnumerate
{
public:
    void onEnumerateBusStarted(Frlk_BusType bus) override { log.add(QStringLiteral("start:%1").arg(int(bus))); }
    void onEnumerateBusFinished(Frlk_BusType bus) override { log.add(QStringLiteral("finish:%1").arg(int(bus))); }
    void onEnumerateEnd() override
    {
        if (onEnd)
            onEnd();
        log.add(QStringLiteral("end"));
    }

    EventLog log;
    std::function<void()> onEnd;
};

class HotPlugRecorder : public Frlk_Bus::CallBackHotPlug
{
public:
    bool onHotPlugArrival(const Frlk_DeviceDescription &d, int code) override
    {
        const bool listed = libFrw().getDeviceByPathUid(d.getPathUid()) != nullptr;
        if (onArrival)
            onArrival(d);
        log.add(QStringLiteral("arrival:%1:%2:%3")
                    .arg(QString::fromStdString(d.getPathUid()))
                    .arg(code)
                    .arg(listed ? "listed" : "unlisted"));
        return true;
    }
    bool onHotPlugLeft(const Frlk_DeviceDescription &d, int code) override
    {
        const bool listed = libFrw().getDeviceByPathUid(d.getPathUid()) != nullptr;
        log.add(QStringLiteral("left:%1:%2:%3")
                    .arg(QString::fromStdString(d.getPathUid()))
                    .arg(code)
                    .arg(listed ? "listed" : "unlisted"));
        return true;
    }
    void onHotPlugDeviceListChanged() override { log.add(QStringLiteral("changed")); }

    EventLog log;
    std::function<void(const Frlk_DeviceDescription &)> onArrival;
};

class StateRecorder : public Frlk_Device::DeviceStateChangeListener
{
public:
    void onStateChangedByFrlk(Frlk_Device *, Frlk_DeviceState oldState, Frlk_DeviceState newState) override
    {
        log.add(QStringLiteral("%1->%2").arg(int(oldState)).arg(int(newState)));
    }

    EventLog log;
};

class DmxInRecorder : public Frlk_DmxInEvent::DmxInEventCallBack
{
public:
    void onDmxIn(Frlk_Device *device, int universeIndex, Frlk_DmxUniverse *universe,
                 const Frlk_SecuredBuffer &frame) override
    {
        QByteArray bytes(reinterpret_cast<const char *>(frame.getData()), int(frame.getSize()));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            frames << bytes;
            devices.push_back(device);
            universes.push_back(universe);
            indexes.push_back(universeIndex);
        }
        if (onFrame)
            onFrame();
        log.add(QStringLiteral("frame:%1").arg(universeIndex));
    }

    QList<QByteArray> receivedFrames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return frames;
    }
    Frlk_Device *deviceAt(size_t i) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return i < devices.size() ? devices[i] : nullptr;
    }
    Frlk_DmxUniverse *universeAt(size_t i) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return i < universes.size() ? universes[i] : nullptr;
    }

    EventLog log;
    std::function<void()> onFrame;

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> frames;
    std::vector<Frlk_Device *> devices;
    std::vector<Frlk_DmxUniverse *> universes;
    std::vector<int> indexes;
};

} // namespace frlktest
