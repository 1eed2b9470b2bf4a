#pragma once

#include "AbstractListItem.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_DaliUniverse.h"
#include "Frlk_Error.h"

#include <QEnableSharedFromThis>
#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

class GW_ApplicationManager;
class GW_DaliBroadcast;
class GW_DaliGear;
class GW_DaliGroup;
class GW_DaliSequenceCommandItem;

// One DALI bus of the opened device: discovery on the bus's own worker (one
// thread, every job of the bus in the order queued), its progress and
// outcome as signals, the bus status, and the gear, group and broadcast
// targets the library reports. Library callbacks only emit; the targets
// are rebuilt on the GUI thread.
class GW_DaliUniverse : public Vantor::Datamodels::AbstractListItem,
                        public Frlk_DaliUniverse::DiscoveryProgressListener,
                        public Frlk_DaliUniverse::BusStatusListener,
                        public QEnableSharedFromThis<GW_DaliUniverse>
{
    Q_OBJECT
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY universeChanged)
    Q_PROPERTY(int gearCount READ gearCount NOTIFY targetListChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY targetListChanged)
    Q_PROPERTY(int universeNumber READ universeNumber NOTIFY universeChanged)
    Q_PROPERTY(bool discoveryRunning READ discoveryRunning NOTIFY discoveryStateChanged)
    Q_PROPERTY(bool isEnabledForDiscovery READ isEnabledForDiscovery WRITE setEnabledForDiscovery NOTIFY
                   enableForDiscoveryChange)
    Q_PROPERTY(int discoveryProgressValue READ discoveryProgressValue NOTIFY discoveryProgress)
    Q_PROPERTY(int discoveryProgressValueMax READ discoveryProgressValueMax NOTIFY discoveryProgress)
    Q_PROPERTY(QString universeName READ getUniverseName NOTIFY universeChanged)
    Q_PROPERTY(GW_BusStatus busStatus READ busStatus NOTIFY busStatusChanged)

public:
    enum GW_BusStatus {
        BS_UNKNOWN = Frlk_DaliTypeAndConstant::BS_UNKNOWN,
        BS_IDLE = Frlk_DaliTypeAndConstant::BS_IDLE,
        BS_TRANSMIT = Frlk_DaliTypeAndConstant::BS_TRANSMIT,
        BS_BUSY = Frlk_DaliTypeAndConstant::BS_BUSY,
        BS_POWER_DOWN = Frlk_DaliTypeAndConstant::BS_POWER_DOWN,
        BS_CALIBRATE = Frlk_DaliTypeAndConstant::BS_CALIBRATE
    };
    Q_ENUM(GW_BusStatus)

    enum Roles {
        ObjectRole = 257,
        IsAvailableRole,
        GearCountRole,
        GroupCountRole,
        UniverseNumberRole,
        DiscoveryRunningRole,
        IsEnabledForDiscoveryRole,
        DiscoveryProgressValueRole,
        DiscoveryProgressValueMaxRole,
        UniverseNameRole,
        BusStatusRole
    };

    static QSharedPointer<GW_DaliUniverse> create(GW_ApplicationManager *manager,
                                                  const std::shared_ptr<Frlk_DaliUniverse> &universe);
    ~GW_DaliUniverse() override;
    // Deleter of the shared pointers: at once on the thread the bus lives
    // in; from another one (a job of this bus that held the last reference,
    // through a console line) later from that thread's event loop, since
    // the bus waits for its own jobs as it goes.
    static void deleteUniverse(GW_DaliUniverse *universe);

    void setFrlkUniverse(const std::shared_ptr<Frlk_DaliUniverse> &universe);
    void detachFrlkUniverse();

    bool isAvailable() const { return bool(m_universe); }
    int gearCount() const;
    int groupCount() const;
    int universeNumber() const;
    bool discoveryRunning() const;
    bool isEnabledForDiscovery() const { return m_enabledForDiscovery; }
    void setEnabledForDiscovery(bool enabled);
    int discoveryProgressValue() const { return m_progressValue; }
    int discoveryProgressValueMax() const { return m_progressMax; }
    QString getUniverseName() const;
    GW_BusStatus busStatus() const;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void startFullDiscover();
    Q_INVOKABLE void startPartialDiscover();
    Q_INVOKABLE void startPassiveDiscover();
    Q_INVOKABLE bool refreshBusStatus();
    Q_INVOKABLE bool hasGear(int aShortAddress) const;
    // Sends one row of a command sequence as it is now: a copy of its
    // command goes out from the bus's worker, behind the jobs already
    // queued, so an edit or removal of the row meanwhile changes nothing.
    Q_INVOKABLE void sendDaliCommand(GW_DaliSequenceCommandItem *aCommand);

    QSharedPointer<GW_DaliGear> getGear(int shortAddress) const { return m_gears.value(shortAddress); }
    QSharedPointer<GW_DaliGear> getGearByShortAddress(int shortAddress) const { return getGear(shortAddress); }
    QSharedPointer<GW_DaliGroup> getGroup(int group) const;
    QSharedPointer<GW_DaliGroup> getGroupByAddress(int group) const { return getGroup(group); }
    QSharedPointer<GW_DaliBroadcast> getBroadcast() const { return m_broadcast; }
    QMap<int, QSharedPointer<GW_DaliGear>> getGears() const { return m_gears; }
    QMap<int, QSharedPointer<GW_DaliGroup>> getGroups() const { return m_groups; }
    QThreadPool *threadPool() { return &m_threadPool; }
    std::shared_ptr<Frlk_DaliUniverse> getFrlkUniverse() const { return m_universe; }

    // Library callbacks (library threads): they only emit.
    void onDiscoveryProgress(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode mode, int value,
                             int maximum, const Frlk_WString &message) override;
    void onDiscoverySuccess(Frlk_DaliUniverse *universe) override;
    void onDiscoveryFailure(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode mode,
                            Frlk_ErrorCode error, const Frlk_WString &information) override;
    void onBusStatusChanged(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliBusStatus status) override;

signals:
    void targetListChanged();
    void universeChanged();
    void discoveryStateChanged();
    void discoveryProgress(int aProgress, int aProgressMax, const QString &aMsg);
    void discoverySucceed(const QString &aMsg);
    void discoveryFailed(Frlk_ErrorCode aError, const QString &aMsg);
    void groupConfigChanged();
    void enableForDiscoveryChange();
    void busStatusChanged();
    void performUpdateGroupConfig();

public slots:
    void updateGroupConfig();

private slots:
    void updateAndFactory_GW_Targets();
    void clear_GW_Targets();

private:
    explicit GW_DaliUniverse(GW_ApplicationManager *manager);
    void startDiscovery(Frlk_DaliUniverse::Frlk_DaliDiscoveryMode mode);
    bool isAttached(const Frlk_DaliUniverse *universe) const;
    // The failure signal and the application's dialog of a failed discovery
    // (any thread). The commissioning page writes the console line.
    void reportDiscoveryFailure(int universeNumber, Frlk_ErrorCode error, const QString &info);
    bool updateGroups();
    // Drops a gear object whose library gear the bus no longer holds.
    void letGearGo(const QSharedPointer<GW_DaliGear> &gear);

    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    std::shared_ptr<Frlk_DaliUniverse> m_universe;
    // The library object the callbacks compare with, readable from its threads.
    std::atomic<const Frlk_DaliUniverse *> m_attached{nullptr};
    bool m_enabledForDiscovery = false;
    std::atomic<int> m_progressValue{0};
    std::atomic<int> m_progressMax{0};
    // Outcomes the library reported, to tell a discovery that ended silently.
    std::atomic<int> m_discoveryReports{0};
    QFutureWatcher<bool> m_discoveryWatcher;
    QMap<int, QSharedPointer<GW_DaliGear>> m_gears;
    QMap<int, QSharedPointer<GW_DaliGroup>> m_groups;
    QSharedPointer<GW_DaliBroadcast> m_broadcast;
    QThreadPool m_threadPool;
};
