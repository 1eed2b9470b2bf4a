#pragma once

#include "Frlk_DaliBusBackend.h"
#include "Frlk_DaliCommand.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_Error.h"
#include "Frlk_Listener.h"
#include "Frlk_ListenerList.h"
#include "Frlk_Object.h"
#include "Frlk_WString.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Frlk_DaliAction;
class Frlk_DaliBroadcast;
class Frlk_DaliFixture;
class Frlk_DaliGroup;
class Frlk_DaliInterface;

// One DALI bus of a DALI interface. It discovers and addresses the gear on
// the bus and keeps what it read of each gear (Frlk_DaliFixture), of the
// groups in use (Frlk_DaliGroup) and the broadcast target.
//
// Threads: every call that talks to the bus takes the bus for its whole
// exchange, so calls on one universe from several threads run one after the
// other (a discovery on a worker and a fade setting from the GUI thread, for
// instance). The cached reads (counts, fixtures, groups, bus status, every
// get... of a fixture) never wait for the bus, also while a discovery runs.
// Listeners run on the thread of the call that caused them (the thread of a
// blocking discovery) or on the library's notification thread (bus power
// changes); none is called once its remove... call has returned.
class Frlk_DaliUniverse : public Frlk_Object, public std::enable_shared_from_this<Frlk_DaliUniverse>
{
public:
    using Frlk_DaliBusStatus = Frlk_DaliTypeAndConstant::Frlk_DaliBusStatus;
    using Frlk_DaliDiscoveryMode = Frlk_DaliTypeAndConstant::Frlk_DaliDiscoveryMode;

    class DiscoveryProgressListener : public Frlk_Listener
    {
    public:
        // value of maximum done, with a short text of the current step.
        virtual void onDiscoveryProgress(Frlk_DaliUniverse *universe, Frlk_DaliDiscoveryMode mode, int value,
                                         int maximum, const Frlk_WString &message) = 0;
        virtual void onDiscoverySuccess(Frlk_DaliUniverse *universe) = 0;
        virtual void onDiscoveryFailure(Frlk_DaliUniverse *universe, Frlk_DaliDiscoveryMode mode,
                                        Frlk_ErrorCode error, const Frlk_WString &information) = 0;
    };
    class BusStatusListener : public Frlk_Listener
    {
    public:
        virtual void onBusStatusChanged(Frlk_DaliUniverse *universe, Frlk_DaliBusStatus status) = 0;
    };

    // Ways the library posts work to its notification thread.
    using Poster = std::function<bool(std::function<void()>)>;

    static std::shared_ptr<Frlk_DaliUniverse> create(Frlk_DaliInterface *dali, int universeNumber,
                                                     const std::shared_ptr<Frlk_DaliBusBackend> &backend,
                                                     const Poster &poster);
    ~Frlk_DaliUniverse() override;

    Frlk_DaliUniverse(const Frlk_DaliUniverse &) = delete;
    Frlk_DaliUniverse &operator=(const Frlk_DaliUniverse &) = delete;

    // Discovery, blocking. Every discovery ends in one success or one
    // failure call of the listeners (219 when the bus is not powered), and
    // answers the same as a bool. Meanwhile isDaliDiscoveryRunning is true.
    bool daliDiscovery(Frlk_DaliDiscoveryMode mode);
    bool isDaliDiscoveryRunning() const { return m_discovering.load() > 0; }

    // Cached: gear at short address 0-63, groups 0-15 that hold gear, the
    // broadcast target. Null when absent or out of range.
    std::shared_ptr<Frlk_DaliFixture> getFixture(int shortAddress) const;
    std::shared_ptr<Frlk_DaliGroup> getGroup(int group) const;
    std::shared_ptr<Frlk_DaliBroadcast> getBroadcast() const;
    int getFixtureCount() const;
    int getGroupCount() const;
    // Short addresses that the last partial discovery found held by more
    // than one gear, ascending (such gear answer together and cannot be
    // told apart until a full discovery gives each an address of its own).
    std::vector<int> getSharedShortAddresses() const;

    Frlk_DaliBusStatus getBusStatus() const { return Frlk_DaliBusStatus(m_status.load()); }
    // Asks the interface whether the bus is powered; tells the bus-status
    // listeners when the status changed. False while the device is not open.
    bool refreshBusStatus();
    // Number of the bus on its interface, from 0.
    int getDaliUniverseNumber() const { return m_number; }
    Frlk_DaliInterface *getDaliInterface() const;

    // Sends one command as its frames: ENABLE DEVICE TYPE first for a
    // device-type command, the frame twice when the standard asks so. The
    // answer of a query lands in `answer` (0xFF for a yes); a query that
    // must be answered fails (17) without one, and on a collision (34)
    // unless its answer type allows collisions. The frames are always sent
    // before the call returns (`wait` is accepted for compatibility).
    bool sendDaliCommand(const Frlk_DaliCommand &command, uint8_t &answer, bool wait = false);
    bool sendDaliCommand(const Frlk_DaliCommand &command, bool wait = false);
    // The device type (6, 8) whose ENABLE DEVICE TYPE a command of that id
    // and target type goes out after, 0 for none. The enable is sent only
    // when the frame before is not that same enable.
    static int deviceTypeToEnable(int commandId, int targetType);

    bool addDiscoveryProgressListener(DiscoveryProgressListener *listener);
    bool removeDiscoveryProgressListener(DiscoveryProgressListener *listener);
    bool addBusStatusListener(BusStatusListener *listener);
    bool removeBusStatusListener(BusStatusListener *listener);

    // The frames of one bus exchange, with the bus held. Only the library's
    // own DALI classes build one (through runOnBus).
    class Transaction
    {
    public:
        bool send(uint8_t addressByte, uint8_t opcodeByte);
        bool sendTwice(uint8_t addressByte, uint8_t opcodeByte);
        bool send24(uint8_t addressByte, uint8_t instanceByte, uint8_t opcodeByte);
        bool exchange(const Frlk_DaliFrame &frame, Frlk_DaliReply &reply, bool twice = false);
        // A query that must be answered by exactly one gear.
        bool queryValue(uint8_t addressByte, uint8_t opcodeByte, uint8_t &value);
        // A yes/no query: true in `yes` for an answer or a collision.
        bool queryYes(uint8_t addressByte, uint8_t opcodeByte, bool &yes);
        bool dtr0(uint8_t v) { return send(0xA3, v); }
        bool dtr1(uint8_t v) { return send(0xC3, v); }
        bool dtr2(uint8_t v) { return send(0xC5, v); }
        // DTR1:DTR0.
        bool dtr16(uint16_t v) { return dtr0(uint8_t(v)) && dtr1(uint8_t(v >> 8)); }
        // ENABLE DEVICE TYPE for the next frame; nothing goes out when the
        // frame just sent was that same enable (an action's own, say), which
        // still holds for the next frame.
        bool enableDeviceType(uint8_t type);
        Frlk_DaliUniverse &universe() { return m_universe; }
        // The bus lost its power, or the device went, during the exchange.
        bool isLost() const { return m_lost; }

    private:
        friend class Frlk_DaliUniverse;
        explicit Transaction(Frlk_DaliUniverse &u) : m_universe(u) {}
        Frlk_DaliUniverse &m_universe;
        bool m_lost = false;
        // The bus was lost with its device (unplugged), not its power.
        bool m_deviceGone = false;
        // The last forward frame of this exchange that went out.
        bool m_sentAny = false;
        Frlk_DaliFrame m_last;
    };
    // Runs `exchange` with the bus held, once the device is open and the
    // bus powered; false (error set) when it cannot start or fails.
    bool runOnBus(const std::function<bool(Transaction &)> &exchange);

private:
    friend class Frlk_DaliInterface;
    friend class Frlk_DaliFixture;
    friend class Frlk_DaliGroup;

    Frlk_DaliUniverse(Frlk_DaliInterface *dali, int universeNumber,
                      const std::shared_ptr<Frlk_DaliBusBackend> &backend, const Poster &poster);

    // Sends the commands of an action (the interface's sendDaliAction).
    bool sendAction(const Frlk_DaliAction &action);
    bool sendCommandOnBus(Transaction &t, const Frlk_DaliCommand &command, uint8_t &answer);
    void detach();
    void onPowerChanged();
    void setStatus(Frlk_DaliBusStatus status);
    bool checkUsable();

    bool discover(Transaction &t, Frlk_DaliDiscoveryMode mode);
    bool scanPresent(Transaction &t, std::array<bool, 64> &present);
    bool addressGear(Transaction &t, bool all, std::array<bool, 64> &used, Frlk_DaliDiscoveryMode mode);
    // For each used short address, whether more than one gear holds it: the
    // gear of the address are searched by random address (yes or no
    // answers only, never a collision report), the lowest is withdrawn and
    // the search asked whether any is left. Gear of an address all without
    // random address draw one first (marked in redrawn).
    bool findSharedAddresses(Transaction &t, const std::array<bool, 64> &used, std::vector<int> &shared,
                             std::array<bool, 64> &redrawn);
    void progress(Frlk_DaliDiscoveryMode mode, int value, int maximum, const std::wstring &message);
    // Puts the fixtures read for these addresses in place (others go).
    void installFixtures(const std::array<std::shared_ptr<Frlk_DaliFixture>, 64> &fixtures);
    // Moves a fixture object to its new short address (or off the bus past
    // 63); the object at the new address, if any, moves to the old one.
    void rekeyFixture(Frlk_DaliFixture *fixture, uint8_t oldAddress, uint8_t newAddress);

    const int m_number;
    const std::shared_ptr<Frlk_DaliBusBackend> m_backend;

    // The bus: held for each exchange. Recursive, so that a listener called
    // during a discovery may use the bus from the same thread.
    mutable std::recursive_mutex m_busMutex;
    // The interface, null once it is gone: written with both locks held,
    // read with either.
    mutable std::mutex m_attachMutex;
    Frlk_DaliInterface *m_dali = nullptr;

    mutable std::mutex m_postMutex;
    Poster m_poster;

    // The caches: fixtures by short address, groups and broadcast objects.
    mutable std::mutex m_cacheMutex;
    std::array<std::shared_ptr<Frlk_DaliFixture>, 64> m_fixtures;
    std::array<std::shared_ptr<Frlk_DaliGroup>, 16> m_groups;
    std::shared_ptr<Frlk_DaliBroadcast> m_broadcast;
    std::vector<int> m_sharedAddresses;

    std::mutex m_statusMutex;
    std::atomic<int> m_status{Frlk_DaliTypeAndConstant::BS_UNKNOWN};
    std::atomic<int> m_discovering{0};

    Frlk_ListenerList<DiscoveryProgressListener> m_discoveryListeners;
    Frlk_ListenerList<BusStatusListener> m_statusListeners;
};
