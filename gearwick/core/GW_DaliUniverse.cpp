/*
 * Presents one library bus as a Qt list item and keeps wrapper objects for its gear, groups and
 * broadcast in step with it. Attaching a bus registers this object as listener and emits
 * universeChanged, which rebuilds the targets; the outcome of a discovery does the same.
 * Discoveries and commands run on a pool of one thread, while library callbacks may come from
 * other threads, so these check the atomic m_attached before they emit. The object must be owned
 * by a QSharedPointer before a bus is attached, because the rebuild calls sharedFromThis().
 */
#include "GW_DaliUniverse.h"

#include "Frlk_DaliBroadcast.h"
#include "Frlk_DaliFixture.h"
#include "Frlk_DaliGroup.h"
#include "Frlk_Object.h"
#include "GW_ApplicationManager.h"
#include "GW_DaliBroadcast.h"
#include "GW_DaliGear.h"
#include "GW_DaliGroup.h"
#include "GW_DaliSequenceCommandItem.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QStringList>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <climits>
#include <vector>

namespace {
QString daliUniverseNameOf(int number)
{
    // Library numbers count from 0 and names from 1: bus 0 is shown as "BUS 1".
    return QStringLiteral("BUS %1").arg(number + 1);
}
} // namespace

QSharedPointer<GW_DaliUniverse> GW_DaliUniverse::create(GW_ApplicationManager *manager,
                                                        const std::shared_ptr<Frlk_DaliUniverse> &universe)
{
    // The bus is attached only once the shared pointer exists: setFrlkUniverse emits
    // universeChanged, whose slot needs sharedFromThis(). Doing this in the constructor would hand
    // the targets an empty pointer.
    QSharedPointer<GW_DaliUniverse> result(new GW_DaliUniverse(manager), &GW_DaliUniverse::deleteUniverse);
    // Keeps the QML engine from deleting an object whose life the shared pointers govern.
    QQmlEngine::setObjectOwnership(result.data(), QQmlEngine::CppOwnership);
    result->setFrlkUniverse(universe);
    return result;
}

GW_DaliUniverse::GW_DaliUniverse(GW_ApplicationManager *manager) : m_manager(manager)
{
    m_threadPool.setExpiryTimeout(60000);
    // One thread makes the pool a queue: each job starts when the one before it has ended. A
    // higher count would let commands overtake each other or a running discovery.
    m_threadPool.setMaxThreadCount(1);
    // Turns the signals behind the properties into dataChanged for the matching roles, so list
    // views and property bindings update together. Since this object is the context, a signal
    // emitted on a library or pool thread is queued to the thread this object lives in.
    connect(this, &GW_DaliUniverse::universeChanged, this, [this] {
        emit dataChanged(IsAvailableRole);
        emit dataChanged(UniverseNumberRole);
        emit dataChanged(UniverseNameRole);
    });
    connect(this, &GW_DaliUniverse::targetListChanged, this, [this] {
        emit dataChanged(GearCountRole);
        emit dataChanged(GroupCountRole);
    });
    connect(this, &GW_DaliUniverse::discoveryStateChanged, this, [this] { emit dataChanged(DiscoveryRunningRole); });
    connect(this, &GW_DaliUniverse::enableForDiscoveryChange, this,
            [this] { emit dataChanged(IsEnabledForDiscoveryRole); });
    connect(this, &GW_DaliUniverse::discoveryProgress, this, [this] {
        emit dataChanged(DiscoveryProgressValueRole);
        emit dataChanged(DiscoveryProgressValueMaxRole);
    });
    connect(this, &GW_DaliUniverse::busStatusChanged, this, [this] { emit dataChanged(BusStatusRole); });
    connect(&m_discoveryWatcher, &QFutureWatcher<bool>::started, this, &GW_DaliUniverse::discoveryStateChanged);
    connect(&m_discoveryWatcher, &QFutureWatcher<bool>::finished, this, &GW_DaliUniverse::discoveryStateChanged);
    // Connected after the role updates above, and slots run in the order of connection: views hear
    // of the new bus first, then the targets are rebuilt. A failed discovery rebuilds them too, as
    // the bus may have changed before it failed.
    connect(this, &GW_DaliUniverse::universeChanged, this, &GW_DaliUniverse::updateAndFactory_GW_Targets);
    connect(this, &GW_DaliUniverse::discoverySucceed, this, &GW_DaliUniverse::updateAndFactory_GW_Targets);
    connect(this, &GW_DaliUniverse::discoveryFailed, this, &GW_DaliUniverse::updateAndFactory_GW_Targets);
    connect(this, &GW_DaliUniverse::universeChanged, this, &GW_DaliUniverse::busStatusChanged);
    // Queued, so the emitter returns at once and the groups are brought up to date later from this
    // object's event loop, whichever thread emitted.
    connect(this, &GW_DaliUniverse::performUpdateGroupConfig, this, &GW_DaliUniverse::updateGroupConfig,
            Qt::QueuedConnection);
}

GW_DaliUniverse::~GW_DaliUniverse()
{
    // Detaching comes before the wait: with m_attached null, jobs and callbacks that are still
    // running drop their reports instead of signalling an object on its way out.
    detachFrlkUniverse();
    // A discovery job holds its own reference to the library bus and not
    // this object; it is given a bounded time to end.
    m_threadPool.waitForDone(5000);
    m_discoveryWatcher.disconnect(this);
}

void GW_DaliUniverse::deleteUniverse(GW_DaliUniverse *universe)
{
    if (!universe)
        return;
    // Without a running application no event loop would carry out deleteLater, so the object is
    // then deleted directly on whatever thread this is.
    if (universe->thread() == QThread::currentThread() || !QCoreApplication::instance()
        || QCoreApplication::closingDown())
        delete universe;
    else
        universe->deleteLater();
}

void GW_DaliUniverse::setFrlkUniverse(const std::shared_ptr<Frlk_DaliUniverse> &universe)
{
    if (universe == m_universe)
        return;
    // Replacing one bus by another emits universeChanged twice: from the detach, when no bus is
    // set and the targets are dropped, and at the end with the new bus.
    if (m_universe)
        detachFrlkUniverse();
    m_universe = universe;
    // Set before the listeners are registered, or a callback arriving right after registration
    // would be ignored as coming from a foreign bus.
    m_attached = universe.get();
    if (universe) {
        universe->addDiscoveryProgressListener(this);
        universe->addBusStatusListener(this);
    }
    emit universeChanged();
}

void GW_DaliUniverse::detachFrlkUniverse()
{
    // The signal below goes out even when no bus was attached. It also runs clear_GW_Targets a
    // second time, and on that targetListChanged gearCount() and groupCount() read 0, as
    // m_universe is gone by then.
    if (m_universe) {
        clear_GW_Targets();
        // Cleared before the listeners are removed, so a callback that slips in between is
        // ignored.
        m_attached = nullptr;
        m_universe->removeDiscoveryProgressListener(this);
        m_universe->removeBusStatusListener(this);
        m_universe.reset();
    }
    emit universeChanged();
}

bool GW_DaliUniverse::isAttached(const Frlk_DaliUniverse *universe) const
{
    // Compares addresses only and never follows the pointer. Other threads must ask here rather
    // than read m_universe, which is not atomic.
    return universe && universe == m_attached.load();
}

int GW_DaliUniverse::gearCount() const
{
    // Counts what the library holds, not the wrappers in m_gears, so the two can differ until the
    // targets have been rebuilt.
    return m_universe ? m_universe->getFixtureCount() : 0;
}

int GW_DaliUniverse::groupCount() const
{
    return m_universe ? m_universe->getGroupCount() : 0;
}

int GW_DaliUniverse::universeNumber() const
{
    // Without a bus this gives INT_MAX, whereas UniverseNumberRole in data() gives 0.
    return m_universe ? m_universe->getDaliUniverseNumber() : INT_MAX;
}

bool GW_DaliUniverse::discoveryRunning() const
{
    return m_universe && m_universe->isDaliDiscoveryRunning();
}

void GW_DaliUniverse::setEnabledForDiscovery(bool enabled)
{
    if (enabled == m_enabledForDiscovery)
        return;
    m_enabledForDiscovery = enabled;
    emit enableForDiscoveryChange();
}

QString GW_DaliUniverse::getUniverseName() const
{
    return m_universe ? daliUniverseNameOf(m_universe->getDaliUniverseNumber()) : QString();
}

GW_DaliUniverse::GW_BusStatus GW_DaliUniverse::busStatus() const
{
    // The cast holds because the values of GW_BusStatus are defined from the library's own
    // enumerators; a status added there needs one here.
    return m_universe ? GW_BusStatus(m_universe->getBusStatus()) : BS_UNKNOWN;
}

QVariant GW_DaliUniverse::data(int role) const
{
    switch (role) {
    case ObjectRole:
        return m_universe ? QVariant::fromValue(const_cast<GW_DaliUniverse *>(this)) : QVariant::fromValue(nullptr);
    case IsAvailableRole:
        return isAvailable();
    case GearCountRole:
        return gearCount();
    case GroupCountRole:
        return groupCount();
    case UniverseNumberRole:
        return m_universe ? m_universe->getDaliUniverseNumber() : 0;
    case DiscoveryRunningRole:
        return discoveryRunning();
    case IsEnabledForDiscoveryRole:
        // The flag itself outlives a detach. It only reads false while no bus is attached and
        // shows its old value again with the next one.
        return m_universe ? m_enabledForDiscovery : false;
    case DiscoveryProgressValueRole:
        return m_universe ? discoveryProgressValue() : 0;
    case DiscoveryProgressValueMaxRole:
        return m_universe ? discoveryProgressValueMax() : 0;
    case UniverseNameRole:
        return getUniverseName();
    case BusStatusRole:
        return QVariant::fromValue(busStatus());
    default:
        return QVariant();
    }
}

bool GW_DaliUniverse::setData(const QVariant &value, int role)
{
    // The only role that can be written. dataChanged follows from the connection in the
    // constructor, and only when the value differs; true is returned either way.
    if (role != IsEnabledForDiscoveryRole)
        return false;
    setEnabledForDiscovery(value.toBool());
    return true;
}

QHash<int, QByteArray> GW_DaliUniverse::roleNames() const
{
    return {{ObjectRole, "object"},
            {IsAvailableRole, "isAvailable"},
            {GearCountRole, "gearCount"},
            {GroupCountRole, "groupCount"},
            {UniverseNumberRole, "universeNumber"},
            {DiscoveryRunningRole, "discoveryRunning"},
            {IsEnabledForDiscoveryRole, "isEnabledForDiscovery"},
            {DiscoveryProgressValueRole, "discoveryProgressValue"},
            {DiscoveryProgressValueMaxRole, "discoveryProgressValueMax"},
            {UniverseNameRole, "universeName"},
            {BusStatusRole, "busStatus"}};
}

// The bus only relays a discovery's start, messages and outcome: the
// commissioning page, which follows every discovery of its buses, writes
// them to the console, each once.
void GW_DaliUniverse::startDiscovery(Frlk_DaliUniverse::Frlk_DaliDiscoveryMode mode)
{
    if (!m_universe)
        return;
    m_progressValue = 0;
    m_progressMax = 0;
    // The job's own reference keeps the library bus alive if this object is detached while the
    // discovery waits or runs.
    const std::shared_ptr<Frlk_DaliUniverse> universe = m_universe;
    // The watcher follows the latest start only. A discovery queued earlier still runs to its end
    // and reports through the callbacks.
    m_discoveryWatcher.setFuture(QtConcurrent::run(&m_threadPool, [this, universe, mode] {
        // Read when the job starts, not when it is queued, so the report of a discovery ahead in
        // the queue does not count for this one. If the count is 4 here and a failure callback
        // makes it 5, nothing is added below; if it is still 4 after a failed call, the failure is
        // reported there.
        const int reportsBefore = m_discoveryReports.load();
        const bool ok = universe->daliDiscovery(mode);
        // Every start ends in a success or a failure: a call that failed
        // without telling its listeners is reported here, with the error
        // this thread recorded, so the pages waiting for it are released.
        if (!ok && m_discoveryReports.load() == reportsBefore && isAttached(universe.get())) {
            ++m_discoveryReports;
            reportDiscoveryFailure(universe->getDaliUniverseNumber(), Frlk_Object::lastError(),
                                   QString::fromStdString(Frlk_Object::lastErrorDescription()));
        }
        return ok;
    }));
}

void GW_DaliUniverse::startFullDiscover()
{
    startDiscovery(Frlk_DaliTypeAndConstant::DDM_FULL);
}

void GW_DaliUniverse::startPartialDiscover()
{
    startDiscovery(Frlk_DaliTypeAndConstant::DDM_PARTIAL);
}

void GW_DaliUniverse::startPassiveDiscover()
{
    startDiscovery(Frlk_DaliTypeAndConstant::DDM_PASSIVE);
}

bool GW_DaliUniverse::refreshBusStatus()
{
    // Runs on the calling thread and not on the worker, so it does not wait behind queued jobs.
    // False without a bus.
    return m_universe && m_universe->refreshBusStatus();
}

bool GW_DaliUniverse::hasGear(int aShortAddress) const
{
    // Looks at the wrappers, so it follows the last rebuild of the targets and not the library's
    // present state.
    return m_gears.contains(aShortAddress);
}

void GW_DaliUniverse::sendDaliCommand(GW_DaliSequenceCommandItem *aCommand)
{
    if (!aCommand || !m_universe)
        return;
    const std::shared_ptr<Frlk_DaliUniverse> universe = m_universe;
    const std::vector<Frlk_DaliCommand> commands = aCommand->getCommandsToSend();
    // The text is built here as well, because the worker must not touch aCommand, which may be
    // gone when the job runs.
    const QString failure = QStringLiteral("Failed to send ") + aCommand->getCommandName();
    // The library serialises the bus; the worker keeps the GUI from
    // waiting for it and the command in order with the bus's other jobs.
    // The pool is destroyed (and waited for) before the members it reads.
    (void)QtConcurrent::run(&m_threadPool, [this, universe, commands, failure] {
        // The console line needs both a failed send and a manager that still exists.
        if (!GW_DaliSequenceCommandItem::sendCommands(*universe, commands) && m_manager)
            m_manager->consoleManager()->lastErrorLog(failure);
    });
}

QSharedPointer<GW_DaliGroup> GW_DaliUniverse::getGroup(int group) const
{
    if (!m_universe)
        return {};
    // A number without a group, or out of range, gives a null pointer.
    return m_groups.value(group);
}

void GW_DaliUniverse::onDiscoveryProgress(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode,
                                          int value, int maximum, const Frlk_WString &message)
{
    if (!isAttached(universe))
        return;
    emit discoveryStateChanged();
    // Stored before discoveryProgress is emitted, because its receivers read the values back
    // through data() and the properties.
    m_progressValue = value;
    m_progressMax = maximum;
    emit discoveryProgress(value, maximum, QString::fromStdWString(message.toStdWString()));
}

void GW_DaliUniverse::onDiscoverySuccess(Frlk_DaliUniverse *universe)
{
    if (!isAttached(universe))
        return;
    const int count = universe->getFixtureCount();
    // One gear gives "Found 1 Gear", three give "Found 3 Gears" and none gives "Found 0 Gear".
    QString text = QStringLiteral("Found %1 Gear").arg(count);
    if (count >= 2)
        text += QLatin1Char('s');
    // Gear sharing a short address answer as one: the count is short of
    // what the bus holds.
    const std::vector<int> shared = universe->getSharedShortAddresses();
    // With 3 gear found and addresses 5 and 9 shared, the text reads "Found 3 Gears; short address
    // 5, 9 held by several gear (a full discovery separates them)".
    if (!shared.empty()) {
        QStringList addresses;
        for (int a : shared)
            addresses << QString::number(a);
        text += QStringLiteral("; short address %1 held by several gear (a full discovery separates them)")
                    .arg(addresses.join(QStringLiteral(", ")));
    }
    ++m_discoveryReports;
    emit discoveryStateChanged();
    emit discoverySucceed(text);
}

void GW_DaliUniverse::onDiscoveryFailure(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode,
                                         Frlk_ErrorCode error, const Frlk_WString &information)
{
    if (!isAttached(universe))
        return;
    // Counted so that the job in startDiscovery sees that this failure has been told and does not
    // report it again.
    ++m_discoveryReports;
    reportDiscoveryFailure(universe->getDaliUniverseNumber(), error,
                           QString::fromStdWString(information.toStdWString()));
}

void GW_DaliUniverse::reportDiscoveryFailure(int universeNumber, Frlk_ErrorCode error, const QString &info)
{
    const QString name = daliUniverseNameOf(universeNumber);
    // The signals go out before the manager is looked at, so pages waiting for the outcome are
    // released even when the application object is gone. The bus number comes as an argument, as
    // m_universe must not be read from another thread.
    emit discoveryStateChanged();
    emit discoveryFailed(error, info);
    if (!m_manager)
        return;
    if (error == Frlk_Error_Dali_BusNotPowered) {
        m_manager->sendMessage(QStringLiteral("Discovery failed !"),
                               QStringLiteral("Discovery failed on ") + name + QStringLiteral(" : The BUS is not powered."));
    } else {
        // The error the bus reported, not whatever failed last elsewhere.
        emit m_manager->error(error, QStringLiteral("Discovery failed !"),
                              QStringLiteral("Discovery failed on ") + name + QLatin1Char('.'), QString());
    }
}

void GW_DaliUniverse::onBusStatusChanged(Frlk_DaliUniverse *universe, Frlk_DaliUniverse::Frlk_DaliBusStatus)
{
    if (!isAttached(universe))
        return;
    // The status passed in is not used; receivers fetch the current one through busStatus().
    emit busStatusChanged();
}

void GW_DaliUniverse::updateAndFactory_GW_Targets()
{
    // This return also serves the destructor, whose detach ends up here when sharedFromThis() can
    // no longer give a usable pointer.
    if (!m_universe) {
        clear_GW_Targets();
        return;
    }
    // The targets get a weak pointer: this object holds them by shared pointers, and strong ones
    // back would keep both sides alive for good.
    const QWeakPointer<GW_DaliUniverse> self = sharedFromThis().toWeakRef();
    // 1. Gear whose short address changed move to their new key; a gear
    //    they replace is let go.
    QList<int> moved;
    // Only the keys are collected here, since taking entries out of the map would invalidate the
    // iterator. Without this step a gear that went from 3 to 7 would be dropped at 3 and made anew
    // at 7, and pages would lose the object they hold.
    for (auto it = m_gears.cbegin(); it != m_gears.cend(); ++it) {
        if (it.value()->getShortAddress() != it.key())
            moved << it.key();
    }
    bool changed = !moved.isEmpty();
    // All moved gear leave their keys first: two gear that swapped
    // addresses each find the other's key free.
    QList<QSharedPointer<GW_DaliGear>> movedGears;
    for (int key : std::as_const(moved))
        movedGears << m_gears.take(key);
    for (const QSharedPointer<GW_DaliGear> &gear : std::as_const(movedGears)) {
        const int address = gear->getShortAddress();
        // An address outside 0 to 63 has no place in the map, so the gear is dropped.
        if (address < 0 || address > 63) {
            letGearGo(gear);
            continue;
        }
        if (const QSharedPointer<GW_DaliGear> replaced = m_gears.value(address))
            disconnect(replaced.data(), nullptr, this, nullptr);
        m_gears.insert(address, gear);
        gear->setName(gear->getDefaultName());
    }
    // 2. Gear at each short address.
    for (int a = 0; a < 64; ++a) {
        // A wrapper whose library gear is unchanged is left alone, so pointers to it held
        // elsewhere stay good over a rebuild.
        const std::shared_ptr<Frlk_DaliFixture> f = m_universe->getFixture(a);
        const QSharedPointer<GW_DaliGear> gear = m_gears.value(a);
        if (f && !gear) {
            const QSharedPointer<GW_DaliGear> created = GW_DaliGear::create(m_manager, f, self);
            m_gears.insert(a, created);
            // A later change of the short address runs this whole method again, which moves the
            // gear to its new key.
            connect(created.data(), &GW_DaliGear::shortAddressChanged, this,
                    &GW_DaliUniverse::updateAndFactory_GW_Targets);
            changed = true;
        } else if (f && gear->getFixture() != f) {
            // The wrapper is kept and only given the new library gear; its connection to this
            // object stays in place.
            gear->setFixture(f, self);
            changed = true;
        } else if (!f && gear) {
            letGearGo(gear);
            m_gears.remove(a);
            changed = true;
        }
    }
    // 3. Groups.
    if (updateGroups())
        changed = true;
    // 4. Broadcast.
    const std::shared_ptr<Frlk_DaliBroadcast> b = m_universe->getBroadcast();
    // The branches exclude each other, so this chain emits targetListChanged at most once, after
    // gear, groups and broadcast are all settled.
    if (b && !m_broadcast) {
        m_broadcast = GW_DaliBroadcast::create(m_manager, b, self);
        emit targetListChanged();
    } else if (b && m_broadcast->getFrlkBroadcast() != b) {
        // m_broadcast is set here, as the first branch has taken the case without one.
        m_broadcast->setFrlkBroadcast(b, self);
        emit targetListChanged();
    } else if (!b && m_broadcast) {
        m_broadcast.reset();
        emit targetListChanged();
    } else if (changed) {
        emit targetListChanged();
    }
}

void GW_DaliUniverse::letGearGo(const QSharedPointer<GW_DaliGear> &gear)
{
    // Cut before the fixture is cleared, so a shortAddressChanged raised by the clearing cannot
    // start another rebuild in the middle of this one.
    disconnect(gear.data(), nullptr, this, nullptr);
    // The bus no longer holds its library gear (a discovery gave the bus
    // new gear objects, or the gear left): a page or the target manager
    // that still holds the object must not send to it, and its jobs end
    // without a word.
    gear->clearFixture();
}

bool GW_DaliUniverse::updateGroups()
{
    // Needs an attached bus: both callers check m_universe first. The result tells whether a group
    // was added, given a new library group or removed.
    const QWeakPointer<GW_DaliUniverse> self = sharedFromThis().toWeakRef();
    bool changed = false;
    for (int g = 0; g < 16; ++g) {
        const std::shared_ptr<Frlk_DaliGroup> f = m_universe->getGroup(g);
        const QSharedPointer<GW_DaliGroup> group = m_groups.value(g);
        if (f && !group) {
            m_groups.insert(g, GW_DaliGroup::create(m_manager, f, self));
            changed = true;
        } else if (f && group->getFrlkGroup() != f) {
            group->setFrlkGroup(f, self);
            changed = true;
        } else if (!f && group) {
            m_groups.remove(g);
            changed = true;
        }
    }
    return changed;
}

void GW_DaliUniverse::updateGroupConfig()
{
    // The call may arrive through the queued connection after the bus was detached.
    if (!m_universe)
        return;
    updateGroups();
    emit groupConfigChanged();
}

void GW_DaliUniverse::clear_GW_Targets()
{
    // Others may still hold these gear after the map is emptied, and their address changes must no
    // longer reach this object.
    for (const QSharedPointer<GW_DaliGear> &gear : std::as_const(m_gears))
        disconnect(gear.data(), nullptr, this, nullptr);
    m_gears.clear();
    m_groups.clear();
    m_broadcast.reset();
    emit targetListChanged();
}
