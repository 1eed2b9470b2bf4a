// The device show builder of QtKvlStandAloneShowWriter: one controller's
// show, built from a snapshot of the model and written to one target.

#include "QtKvlStandAloneShowWriter.h"

#include "ARACrypt.h"
#include "CArea.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASceneTask.h"
#include "CSAShowChannels.h"
#include "CSATrigger.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CSceneArchi.h"
#include "CSceneOutputFile.h"
#include "CShowArchi.h"
#include "CBlockRack.h"
#include "CTimeLineBlockArchi.h"
#include "IDaliRack.h"
#include "QGlobalIni.h"
#include "QKvlXmlDocument.h"
#include "QTimerLocker.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "UniverseBufferList.h"
#include "sStandAloneModelInfo.h"

#include "Ferrolink.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamWriter>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>

namespace {

// Qt text goes through std::wstring, the form the library's string is built from; names and paths
// handed to the library here take this route.
Frlk_WString wide(const QString &text)
{
    return Frlk_WString(text.toStdWString());
}

// One page of the page source as the build reads it.
struct PageBuild
{
    // Read only while the snapshot is taken under the process lock; the later steps work from the
    // copied fields beside it.
    CSADevicePage *page = nullptr;
    // Null when the page has no area, when its area already has its zone, when the zone limit is
    // reached or when the show refuses the zone. The scenes of such a page are not built.
    Frlk_TsaZone *zone = nullptr;
    // Position of the page's area among the zone areas; -1 without zone.
    int zoneAreaIndex = -1;
    // The area's index in the project, or 0 when there is no project or area; it becomes the
    // zone's synchronisation id.
    int areaIndex = 0;
    bool sync = false;
    // 0 starts with the last played scene, 1 with blackout, 2 with the start entry; other values
    // ask for the special start 3. setZoneStartScene falls back where the model lacks a mode.
    int startMode = 0;
    int startEntryIndex = 0;
    // The page's real count, which can be larger than entries.size(): entries stays empty without
    // a zone or above the model's limit, and buildScenes uses this count to report the excess.
    int entryCount = 0;
    // Index k here is entry k of the page; a null entry gets a default element so that later ones
    // keep their index.
    QVector<sSceneEntrySnapshot> entries;
};

// What a build takes of the model, under the process lock.
struct DeviceSnapshot
{
    QList<int> dmxUniverses;
    QList<int> ledPixelUniverses;
    QList<int> daliUniverses;
    QVector<PageBuild> pages;
    QVector<sShowChannelSource> channels;
    CSATriggerSnapshot rules;
    QList<sVariableDefinition> variables;
    // Owned by the snapshot and deleted with it, unlike the device's generated rules, which are
    // borrowed.
    QList<CSATrigger *> sceneRules;
    // The user's own active rules that a model without the native rule
    // engine cannot take.
    QStringList droppedRules;
    // Filled only when the project is to be stored with the show.
    QByteArray project;
    QString folder;
    QString serial;
    bool nativeTsa = false;
    bool usesButtonEvents = false;
    bool hasButtons = false;
    bool hasRgbwMode = false;
    bool hasScenePriority = false;
    bool broadcastSyncFlag = false;
    int sceneSyncRestriction = 0;
    int zoneMergeType = 1;
    int keypadMode = 0;
    int portRefresh = 100;
    int rgbwMode = 0;
    int eDmxRefresh = 40;
    int priority = 0;
    bool simulateTimeTrigger = false;
    bool leader = true;
    int followerCount = 0;
    int maxRemoteExtraColours = 0;

    // Frees the scene rules and the DALI actions, which are held as raw pointers. A copy of this
    // struct would delete them a second time, so a build keeps one instance and passes it by
    // reference.
    ~DeviceSnapshot()
    {
        qDeleteAll(sceneRules);
        for (PageBuild &page : pages) {
            for (sSceneEntrySnapshot &entry : page.entries) {
                for (sSceneEntrySnapshot::DaliMoment &moment : entry.daliMoments)
                    qDeleteAll(moment.actions);
            }
        }
    }
};

// Empties the show whatever way the build ends.
struct ShowCleaner
{
    // Borrowed from the build's unique_ptr. It is null until createShow sets it, so a build that
    // fails before then has nothing to empty.
    Frlk_TsaShow *show;
    ~ShowCleaner()
    {
        if (show)
            show->deleteAndCleanContents();
    }
};

bool isButtonEvent(int type)
{
    return type == CSATriggerCondition::ButtonReleased || type == CSATriggerCondition::ButtonPressed
           || type == CSATriggerCondition::ButtonHeld;
}

// True when the rule's event or at least one of its conditions is a button event; the result ends
// up in the keypad setting.
bool ruleUsesButtons(const CSATriggerSnapshot::Rule &rule)
{
    if (isButtonEvent(rule.event.type))
        return true;
    for (const CSATriggerSnapshot::Condition &condition : rule.conditions) {
        if (isButtonEvent(condition.type))
            return true;
    }
    return false;
}

// A rule passes whole or not at all: it needs a trigger of a supported type, and one unsupported
// condition or action among several refuses it. An empty condition list passes, an empty action
// list does not.
bool supportedByModel(const Frlk_TsaTriggerConditionAction *tca, const Frlk_TsaCapabilities *capabilities)
{
    if (!tca->getTrigger() || !capabilities->isConditionTypeSupported(tca->getTrigger()->getType()))
        return false;
    for (const Frlk_TsaCondition *condition : tca->getConditions()) {
        if (!condition || !capabilities->isConditionTypeSupported(condition->getType()))
            return false;
    }
    if (tca->getActionsCount() == 0)
        return false;
    for (const Frlk_TsaAction *action : tca->getActions()) {
        if (!action || !capabilities->isActionTypeSupported(action->getType()))
            return false;
    }
    return true;
}

// The scene of an entry as the scene task reads it.
sSceneEntrySnapshot entrySnapshot(const CSAConfigScene *entry, const CSAControllerDevice *device,
                                  const CSAControllerDevice *pageSource, const QList<int> &daliLines)
{
    // Copies what the scene task needs, so that it does not touch the model. An entry without a
    // scene still gives a snapshot, with enabled false and an empty name.
    sSceneEntrySnapshot s;
    CScene *scene = entry->scene();
    auto *archi = dynamic_cast<CSceneArchi *>(scene);
    s.enabled = scene && scene->isEnabled();
    s.name = scene ? scene->getName() : QString();
    s.loopCount = entry->loopCount();
    // Stopping needs a finite loop count: with loopCount 0 this is false even in release mode,
    // with loopCount 3 either the device's setting or the entry's release mode turns it on.
    s.stopAtEnd = s.loopCount > 0 && (device->stopLoopedScenesAtEnd() || entry->releaseMode());
    s.compression = entry->compression();
    s.mediaPath = entry->mediaPath();
    s.fadeInMs = scene && scene->getFadeIn().isValid() ? quint32(scene->getFadeIn().totalMsecs()) : 0;
    if (archi)
        s.stepFile = CSceneOutputFile(archi).filePath();
    // The number is taken in the page source, which for a follower is its leader; a negative
    // result becomes 0.
    s.showSceneIndex = qMax(0, pageSource->sceneNumber(entry));
    // From here on only DALI moments are added, so an entry without a timeline scene or a device
    // without DALI lines is complete.
    if (!archi || daliLines.isEmpty())
        return s;
    QtKvlGearwick *gearwick = daliCommandManager();
    if (!gearwick)
        return s;
    for (int line : daliLines) {
        const QList<CTimeLineBlockArchi *> blocks = archi->daliBlocks(line, false);
        if (blocks.isEmpty())
            continue;
        // Each port that outputs the line gets its own moments, because the port's index is part
        // of the action: 3 blocks on a line served by 2 ports give up to 6 moments.
        for (int u = 0; u < device->universeCount(true); ++u) {
            CSADeviceUniverse *port = device->universeAt(u);
            if (!port || port->output() != CSADeviceUniverse::Dali || port->target() != line)
                continue;
            for (CTimeLineBlockArchi *block : blocks) {
                const auto *rack = dynamic_cast<const IDaliRack *>(block->rack());
                if (!rack)
                    continue;
                sSceneEntrySnapshot::DaliMoment moment;
                moment.name = block->name().toUtf8();
                moment.startMs = block->startTime().totalMsecs();
                // Only the block's targets on this line go out of this port.
                for (const sDaliTarget &target : rack->daliTargets()) {
                    if (target.bus == line)
                        moment.actions.append(gearwick->buildAction(rack, target, false, port->index()));
                }
                // A block with no target on this line yields no action and is left out.
                if (!moment.actions.isEmpty())
                    s.daliMoments.append(moment);
            }
        }
    }
    // The snapshot owns the actions now.
    gearwick->releaseBuilt(false);
    return s;
}

} // namespace

// Collects the channels in use, maps them to show channels, writes count, settings and zone
// ownership into the show, and returns the source of the show channels for the scene tasks. Each
// way out stores the extra colours, which addCustomFiles reads later through extraColourIndex.
QVector<sShowChannelSource> QtKvlStandAloneShowWriter::layOutShowChannels(
    Frlk_TsaShow *show, const Frlk_TsaCapabilities *capabilities, CSAControllerDevice *device,
    const QList<int> &dmxUniverses, const QList<int> &ledPixelUniverses,
    const QList<QPair<Frlk_TsaZone *, CSADevicePage *>> &zones)
{
    QMap<int, int> extraColours;
    // Called on the early returns too, where the map is still empty, so that the colours of an
    // earlier build do not remain.
    const auto keepExtraColours = [this, &extraColours]() {
        QMutexLocker locker(&m_resultMutex);
        m_extraColourIndex = extraColours;
    };
    // Sets the count to 0 first, so an early return reports no show channels rather than those of
    // the build before.
    setShowChannels(0, m_deviceChannelCapacity.load());
    if (!show || !capabilities || !device) {
        keepExtraColours();
        return {};
    }
    const bool patchTableMode = capabilities->hasPatchTable();
    int positions = 0;
    QList<CChannel *> used =
        CSAShowChannels::collectUsedChannels(device, dmxUniverses, ledPixelUniverses, patchTableMode, positions);
    // Not an error here: a device with DALI lines can go on without channels. layOutChannels
    // decides that.
    if (used.isEmpty()) {
        keepExtraColours();
        return {};
    }
    if (patchTableMode)
        CSAShowChannels::buildPatchTable(show, device, used, capabilities, ledPixelUniverses.size(), m_relayTest);
    int showChannels = 0;
    QVector<int> indexMap;
    // Fills showChannels and indexMap as well as the returned map, so it has to run before the
    // channel count is set and before the settings, zones and sources that use the map.
    const QVector<int> map =
        CSAShowChannels::channelMap(device, used, positions, patchTableMode, showChannels, &indexMap);
    show->setChannelsCount(uint32_t(std::max(0, showChannels)));
    // Fills extraColours, which is why they are stored right after this call and not before.
    CSAShowChannels::applyChannelSettings(show, capabilities, device, used, map, patchTableMode, extraColours);
    keepExtraColours();
    // The zones of the pages that hold scene entries own their fixtures' channels.
    for (const auto &zone : zones) {
        if (zone.first && zone.second && zone.second->sceneCount() > 0)
            CSAShowChannels::setZoneAffectedChannels(zone.first, zone.second, device, map, patchTableMode);
    }
    const QVector<sShowChannelSource> sources = CSAShowChannels::channelSources(used, map, indexMap);
    setShowChannels(std::max(0, showChannels), m_deviceChannelCapacity.load());
    return sources;
}

// Has the device prepare its automatic rules, then lists them. The pointers still belong to the
// device: callers must not delete them.
QList<const CSATrigger *> QtKvlStandAloneShowWriter::automaticTriggers(CSAControllerDevice *device)
{
    QList<const CSATrigger *> rules;
    if (!device)
        return rules;
    device->prepareAutomaticTriggers();
    for (const CSATrigger *rule : device->generatedTriggers())
        rules.append(rule);
    return rules;
}

// Returns a copy made under the mutex, so the caller can go through it without holding the lock.
QMap<int, int> QtKvlStandAloneShowWriter::extraColourIndex() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_extraColourIndex;
}

// Gets the panel's bytes from the remote manager on the application's thread. A worker queues the
// call there and waits, looking at the stop flag between waits; the application's own thread calls
// directly. The available flag is false only when there is no remote manager, and other failures
// are told through error.
QByteArray QtKvlStandAloneShowWriter::remotePanelZip(CSAControllerDevice *device, const QMap<int, int> &extraColours,
                                                     bool &available, QString &error)
{
    // Shared with the GUI thread's call, which may run after this worker
    // gave up waiting.
    struct Request
    {
        QSemaphore done;
        // Looked at once, before the call starts. A call already under way runs to its end and
        // writes into the request, which its own shared pointer keeps alive.
        std::atomic<bool> cancelled{false};
        bool available = true;
        QByteArray bytes;
        QString error;
    };
    auto request = std::make_shared<Request>();
    // Captures by value because the lambda may run after this method has returned; a reference to
    // extraColours could then dangle.
    const auto run = [request, device, extraColours]() {
        if (request->cancelled.load())
            return;
        QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance();
        if (remote)
            request->bytes = remote->touchPanelZip(device, extraColours, &request->error);
        else
            request->available = false;
        // Released last, after bytes, error and available are set, so a waiter that acquires it
        // reads finished values.
        request->done.release();
    };
    QCoreApplication *application = QCoreApplication::instance();
    // Queueing from the application's own thread and then waiting would block the very thread that
    // has to run the call.
    if (!application || QThread::currentThread() == application->thread()) {
        run();
    } else {
        QMetaObject::invokeMethod(application, run, Qt::QueuedConnection);
        // Waits in slices of 50 ms so that a stop request is noticed soon even when the
        // application's thread is busy.
        while (!request->done.tryAcquire(1, 50)) {
            if (m_stopping.load()) {
                request->cancelled.store(true);
                // Left true so that the caller reports the stop text below instead of saying that
                // the panel cannot be exported.
                available = true;
                error = QtKvlWord::tr("the write was stopped");
                return {};
            }
        }
    }
    available = request->available;
    error = request->error;
    return request->bytes;
}

// Tells whether the model lists the special start index that belongs to a mode; negative modes and
// missing capabilities count as unsupported.
bool QtKvlStandAloneShowWriter::isStartModeSupported(const Frlk_TsaCapabilities *capabilities, int mode)
{
    if (!capabilities || mode < 0)
        return false;
    // Special indices count down from 0xFFFF: mode 0 gives 65535, mode 1 gives 65534. Mode 3 and
    // above share one constant, so mode 5 is answered like mode 3.
    const int index = mode >= 3 ? Frlk_TsaZone::StartSpecial3 : 0xFFFF - mode;
    for (int special : capabilities->getSpecialStartSceneIndices()) {
        if (special == index)
            return true;
    }
    return false;
}

// Turns the library's error code into the writer's result. Single codes come first, then the range
// 123 to 141: 130 gives StorageError, while 142 and unlisted codes such as 0 give DeviceError.
eStandAloneError QtKvlStandAloneShowWriter::libraryErrorResult(int code)
{
    switch (code) {
    case 20: return ShowTooBig;
    case 22: return TooManyTimeTriggers;
    case 24: return EmptyPage;
    case 58: return TooManyChannels;
    case 180:
    case 187:
    case 221:
    case 222: return StorageError;
    default: return code >= 123 && code <= 141 ? StorageError : DeviceError;
    }
}

// What the build of one device show writes to, known before the model is read.
struct QtKvlStandAloneShowWriter::BuildTarget
{
    CSAControllerDevice *device = nullptr;
    // May be null when no device is connected; the capabilities then come from the model.
    Frlk_Device *hardware = nullptr;
    eWritingTarget target = ToComputerFolder;
    QString path;
    int modelType = 0;
    // The capabilities of the model when no connected device gives its own.
    std::unique_ptr<Frlk_TsaCapabilities> ownCapabilities;
    // Points into ownCapabilities or at what the connected interface returned, so it must not be
    // deleted. It is not null once takeCapabilities has returned true.
    const Frlk_TsaCapabilities *caps = nullptr;
    // Set only for a connected device that is itself the target; writeToTarget needs it to write
    // to device memory.
    Frlk_TsaInterface *tsa = nullptr;
    // The scenes go in at their scene index positions instead of in order.
    bool insertion = false;
};

// Everything one device show build holds from the snapshot to the write.
// The members are destroyed in the reverse order of their declaration: the
// scene index and the pictures before the show is emptied, the show before
// the snapshot.
struct QtKvlStandAloneShowWriter::ShowBuild
{
    explicit ShowBuild(const BuildTarget &buildTarget)
        : target(buildTarget)
        , device(buildTarget.device)
        , caps(buildTarget.caps)
    {
    }

    // A reference, so the target must outlive the build; buildAndWriteShow declares it first for
    // that reason.
    const BuildTarget &target;
    CSAControllerDevice *const device;
    const Frlk_TsaCapabilities *const caps;

    DeviceSnapshot s;
    std::unique_ptr<Frlk_TsaShow> show;
    ShowCleaner cleaner{nullptr};

    // Read under the process lock.
    QtKvlStandAloneManager *manager = nullptr;
    // Null when the current show is of another type. The show's name and the area indices then
    // take defaults, but storing the project fails.
    CShowArchi *project = nullptr;
    // The device whose pages, zones and entries the show holds: a follower
    // of a leading model plays its leader's.
    CSAControllerDevice *pageSource = nullptr;
    QList<QPair<Frlk_TsaZone *, CSADevicePage *>> zonePages;
    // Borrowed from the device, set by layOutChannels and used by snapshotRules.
    QList<const CSATrigger *> generated;

    // The scenes.
    std::atomic<int> builtScenes{0};
    // Atomic like the counter above, because the parallel scene tasks get pointers to both.
    std::atomic<bool> hasDaliEvents{false};
    // Handed to the scene tasks, which share one show while they run in parallel.
    QMutex showLock;
    // A list keeps its elements in place when others are added. They live until the build ends,
    // and so past the write.
    std::list<std::unique_ptr<sScenePictureStream>> pictures;
    std::unique_ptr<Frlk_TsaSceneIndex> sceneIndex;
    // Once a page has set this it stays set, and the scene tasks of the pages after it are told so
    // as well.
    bool broadcastActivated = false;
    bool startSceneSet = false;
    // Follows the start mode as configured, even where the model lacks it and the zone falls back
    // to another start.
    bool zoneStartsLastPlayed = false;
    int added = 0;

    // The custom files.
    QStringList fileNotices;
    int extraColourCount = 0;
    // Rules to be written that the show could not take (named in the
    // notices).
    int leftOutRules = 0;
};

// Runs the steps in the order their data needs: snapshot, variables, scenes, rules, settings,
// custom files, write. The first step that fails ends the build with its result. Exceptions end
// here as DeviceError, after the build's destructors have emptied the show.
eStandAloneError QtKvlStandAloneShowWriter::buildAndWriteShow(CSAControllerDevice *device, Frlk_Device *hardware,
                                                              eWritingTarget target, const QString &path)
{
    if (!device)
        return NoDevice;
    m_currentDevice.store(hardware);
    BuildTarget t;
    t.device = device;
    t.hardware = hardware;
    t.target = target;
    t.path = path;
    if (!takeCapabilities(t))
        return NoDevice;

    try {
        ShowBuild b(t);
        eStandAloneError result = takeSnapshot(b);
        if (result == NoError) {
            addShowVariables(b);
            result = buildScenes(b);
        }
        // The settings need the scene index and start modes that buildScenes leaves behind, and
        // addCustomFiles gathers the notices that addTriggerRules raised, so these three cannot
        // change places with them.
        if (result == NoError) {
            addTriggerRules(b);
            applyShowSettings(b);
            result = addCustomFiles(b);
        }
        if (result == NoError)
            result = writeToTarget(b);
        // A written show may still give a result other than NoError, because finishResult also
        // reports notices and rules left out.
        return result == NoError ? finishResult(b) : result;
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("QtKvlStandAloneShowWriter::buildAndWriteShow: %1").arg(QString::fromLocal8Bit(e.what()));
        return DeviceError;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("QtKvlStandAloneShowWriter::buildAndWriteShow: unexpected failure");
        return DeviceError;
    }
}

// Settles the capabilities and how scenes are placed before the show exists, since the show's size
// and limits depend on them. The process lock is held just for reading the device type.
bool QtKvlStandAloneShowWriter::takeCapabilities(BuildTarget &t)
{
    {
        QTimerLocker lock(QStringLiteral("QtKvlStandAloneShowWriter::buildAndWriteShow"));
        t.modelType = t.device->deviceType();
    }
    int typeId = 0;
    int productCode = 0;
    const bool mapped = libraryDeviceType(t.modelType, typeId, productCode);

    // The capabilities: the connected device's own, else its model's.
    if (t.hardware && t.target == ToDeviceMemory) {
        // A connected target without an interface leaves the capabilities null and fails the
        // build; the model's are not tried in its place.
        t.tsa = nsaInterface(t.hardware);
        t.caps = t.tsa ? t.tsa->getCapabilities() : nullptr;
        const int own = int(t.hardware->getDeviceTypeId());
        t.insertion = sStandAloneModelInfo::insertsScenesAtIndex(own);
    } else if (mapped) {
        // The build owns this object, whereas the interface's capabilities above are only
        // borrowed.
        t.ownCapabilities.reset(Frlk_GetTsaCapabilitiesForDevice(typeId, productCode));
        t.caps = t.ownCapabilities.get();
        t.insertion = sStandAloneModelInfo::insertsScenesAtIndex(typeId);
    }
    return t.caps != nullptr;
}

// Each step uses results of those before it: zones need the show and the page source, channels
// need the zones, entries need a page's zone, rules need the entries' and the device's automatic
// rules, and the settings take over the rules' variables. An early return releases the lock.
eStandAloneError QtKvlStandAloneShowWriter::takeSnapshot(ShowBuild &b)
{
    // Everything the build reads of the model, at once; the scenes are then
    // computed from the copy while playback goes on.
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneShowWriter::buildAndWriteShow"));
    b.manager = QtKvlStandAloneManager::instance();
    eStandAloneError result = createShow(b);
    if (result != NoError)
        return result;
    nameShow(b);
    result = choosePageSource(b);
    if (result != NoError)
        return result;
    layOutZones(b);
    result = layOutChannels(b);
    if (result != NoError)
        return result;
    snapshotSceneEntries(b);
    snapshotRules(b);
    snapshotSettings(b);
    return snapshotProject(b);
}

eStandAloneError QtKvlStandAloneShowWriter::createShow(ShowBuild &b)
{
    DeviceSnapshot &s = b.s;
    // Rounds up to whole universes of 512 channels: a capacity of 1024 gives 2, and 1025 gives 3.
    const int dmxLimit = int((b.caps->getChannelCapacity() + 511) / 512);
    s.dmxUniverses = b.device->dmxUniverseNumbers(dmxLimit);
    s.ledPixelUniverses = b.device->ledPixelUniverseNumbers(b.caps->getLedPixelUniverseLimit());
    s.daliUniverses = b.device->daliUniverseNumbers(-1);
    // Room for three blocks of 512 per LED pixel universe and one per DMX universe: 2 DMX and 1
    // LED pixel universe give 5 * 512 = 2560. DALI universes take no part in it.
    b.show = std::make_unique<Frlk_TsaShow>(uint32_t((3 * s.ledPixelUniverses.size() + s.dmxUniverses.size()) * 512));
    // Set before the check below, so that a build that ends there is cleaned up too.
    b.cleaner.show = b.show.get();
    if (s.dmxUniverses.isEmpty() && s.ledPixelUniverses.isEmpty() && s.daliUniverses.isEmpty())
        return NoActiveChannel;
    return NoError;
}

// Takes the first name that is not empty: the device's project, the file name of the current show,
// then "default". A file named "tour.v2.abc" gives "tour.v2", since only the last suffix is cut.
void QtKvlStandAloneShowWriter::nameShow(ShowBuild &b)
{
    b.project = dynamic_cast<CShowArchi *>(CShow::currentShow());
    QString name = b.device->project();
    if (name.isEmpty() && b.project)
        name = QFileInfo(b.project->getFileName()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("default");
    b.show->setName(wide(name));
}

// A model that follows a leader but has none set plays its own pages. The time trigger limit is
// checked against the chosen source, because its pages are the ones that go into the show.
eStandAloneError QtKvlStandAloneShowWriter::choosePageSource(ShowBuild &b)
{
    b.pageSource = b.device;
    if (sStandAloneModelInfo::followsLeader(b.target.modelType)) {
        if (auto *leader = dynamic_cast<CSAControllerDevice *>(b.device->leaderDevice()))
            b.pageSource = leader;
    }
    if (b.pageSource->totalTimeTriggers() > int(b.caps->getTimeTriggerLimit()))
        return TooManyTimeTriggers;
    return NoError;
}

void QtKvlStandAloneShowWriter::layOutZones(ShowBuild &b)
{
    // Zones: one per area (per page on a model with a zone per page), up to
    // the model's limit.
    QList<CArea *> zoneAreas;
    for (int j = 0; j < b.pageSource->pageCount(); ++j) {
        CSADevicePage *page = b.pageSource->pageAt(j);
        if (!page)
            continue;
        PageBuild build;
        build.page = page;
        CArea *area = page->zone();
        // The list's size counts the zones made so far. With a limit of 2 and pages in areas A, A,
        // B, C, the first A and B get zones; with a zone per page, both A pages do, and B and C
        // get none.
        if (area && (!zoneAreas.contains(area) || sStandAloneModelInfo::hasZonePerPage(b.target.modelType))
            && zoneAreas.size() < int(b.caps->getZoneLimit())) {
            auto *zone = new Frlk_TsaZone(b.show.get(), false);
            zone->setName(wide(area->getName()));
            // A refused zone still belongs to this code and is deleted; the page is then handled
            // as one without a zone.
            if (!b.show->addZone(zone)) {
                delete zone;
            } else {
                build.zone = zone;
                build.zoneAreaIndex = zoneAreas.size();
                zoneAreas.append(area);
                b.zonePages.append(qMakePair(zone, page));
            }
        }
        build.areaIndex = b.project && area ? qMax(0, b.project->indexOfArea(area)) : 0;
        build.sync = page->isSync();
        build.startMode = page->startScene();
        // A start entry that is not found on the page counts as the first one.
        build.startEntryIndex = qMax(0, page->indexOfEntry(page->startEntry()));
        build.entryCount = page->sceneCount();
        // A page without a zone is appended too, so it keeps its place in the page numbers that
        // addPageScenes passes to the scene index.
        b.s.pages.append(build);
    }
}

// The automatic rules come from the device itself, not from its page source. An empty channel list
// is an error only without DALI universes.
eStandAloneError QtKvlStandAloneShowWriter::layOutChannels(ShowBuild &b)
{
    DeviceSnapshot &s = b.s;
    b.generated = automaticTriggers(b.device);
    s.channels = layOutShowChannels(b.show.get(), b.caps, b.device, s.dmxUniverses, s.ledPixelUniverses, b.zonePages);
    if (s.daliUniverses.isEmpty() && s.channels.isEmpty())
        return NoActiveChannel;
    return NoError;
}

// Copies the entries of the pages that will be built and creates their automatic rules while the
// model is still locked.
void QtKvlStandAloneShowWriter::snapshotSceneEntries(ShowBuild &b)
{
    // Scene entries of the pages that have a zone, with their automatic rules.
    int timeAllowance = -1;
    int portAllowance = -1;
    for (PageBuild &build : b.s.pages) {
        // A page above the limit is not copied in vain: buildScenes fails on its count.
        if (!build.zone || build.entryCount > int(b.caps->getScenesPerZone()))
            continue;
        for (int k = 0; k < build.entryCount; ++k) {
            const CSAConfigScene *entry = build.page->sceneAt(k);
            if (!entry) {
                build.entries.append(sSceneEntrySnapshot());
                continue;
            }
            build.entries.append(entrySnapshot(entry, b.device, b.pageSource, b.s.daliUniverses));
            if (b.manager) {
                QList<CSATrigger *> rules;
                // One pair of allowances is declared outside the loops and used for all entries of
                // the build, not a fresh pair per entry.
                b.manager->buildSceneTriggers(rules, entry, false, timeAllowance, portAllowance);
                b.s.sceneRules.append(rules);
            }
        }
    }
}

// Joins the rules of the page source, the scene entries and, with the native engine, the device's
// generated ones into one snapshot, then fits it to the device.
void QtKvlStandAloneShowWriter::snapshotRules(ShowBuild &b)
{
    DeviceSnapshot &s = b.s;
    QList<const CSATrigger *> further;
    for (const CSATrigger *rule : qAsConst(s.sceneRules))
        further.append(rule);
    s.nativeTsa = b.device->nativeTsa();
    // The device's automatic rules go with its own rules.
    if (s.nativeTsa)
        further.append(b.generated);
    // Pages, zones and entries resolve against the page source; the device's
    // own rules are written only by the native trigger engine.
    s.rules = CSATriggerSnapshot::take(b.pageSource, further);
    // Without the native engine, rules with a position of 0 or more are taken out and those with a
    // negative position stay. The user's active ones are named first, since their names are gone
    // after the erase.
    if (!s.nativeTsa) {
        for (const CSATriggerSnapshot::Rule &rule : qAsConst(s.rules.rules)) {
            if (rule.position >= 0 && rule.origin == CSATrigger::User && rule.isWritten())
                s.droppedRules.append(rule.name);
        }
        s.rules.rules.erase(std::remove_if(s.rules.rules.begin(), s.rules.rules.end(),
                                           [](const CSATriggerSnapshot::Rule &rule) { return rule.position >= 0; }),
                            s.rules.rules.end());
    }
    // The snapshot was taken from the page source, so for a follower these values are replaced by
    // the device's own.
    s.rules.deviceName = b.device->name();
    s.rules.portCount = b.device->portCount();
    s.rules.portRefresh = b.device->portRefresh();
    // Asks the device's own rules afresh, because the snapshot above may belong to a leader and
    // may have lost its positioned rules.
    for (const CSATriggerSnapshot::Rule &rule : CSATriggerSnapshot::take(b.device).rules)
        s.usesButtonEvents = s.usesButtonEvents || ruleUsesButtons(rule);
}

// Copies the remaining settings, so that later steps need not read them from the model. Without a
// manager, the values it would give keep the defaults of DeviceSnapshot, such as no buttons and 0
// extra colours.
void QtKvlStandAloneShowWriter::snapshotSettings(ShowBuild &b)
{
    DeviceSnapshot &s = b.s;
    CSAControllerDevice *device = b.device;
    if (QtKvlStandAloneManager *manager = b.manager) {
        for (int i = 0; i < manager->variableCount(); ++i) {
            if (const CSAVariable *v = manager->variableAt(i))
                s.variables.append({v->name(), v->value(), v->isStorage(), v->isCached()});
        }
        s.hasButtons = manager->hasButtons(device);
        s.hasRgbwMode = manager->hasRgbwMode(device);
        s.hasScenePriority = manager->hasScenePriority(device);
        s.broadcastSyncFlag = manager->syncFlag(device, 3);
        s.sceneSyncRestriction = manager->sceneSyncRestriction(device);
        s.maxRemoteExtraColours = manager->maxRemoteExtraColors(device);
    }
    // The variables of the device's automatic rules.
    for (const CSAVariable *v : device->generatedVariables()) {
        if (v)
            s.variables.append({v->name(), v->value(), v->isStorage(), v->isCached()});
    }
    // Appended last, which keeps the configuration's variables ahead of the rules' in the list.
    s.variables.append(s.rules.variables);
    s.zoneMergeType = device->zoneMergeType();
    s.keypadMode = device->keypadMode();
    s.portRefresh = device->portRefresh();
    s.rgbwMode = device->rgbwMode();
    s.eDmxRefresh = device->eDmxRefresh();
    s.priority = device->priority();
    s.simulateTimeTrigger = device->simulateTimeTrigger();
    // Also true for a device that stands alone, as it has no leader device either.
    s.leader = device->leaderDevice() == nullptr;
    // Count and serial come from the page source, so a follower that plays its leader's pages
    // carries the leader's values into its sync file.
    s.followerCount = b.pageSource->followerCount();
    s.serial = b.pageSource->serial();
    s.folder = deviceFolder(device, b.target.path);
}

// Serialises the project into memory while the lock is held. A failure ends the whole build with
// ShowError and a notice, so no show is written without the project the user asked to store.
eStandAloneError QtKvlStandAloneShowWriter::snapshotProject(ShowBuild &b)
{
    if (!m_storeProject.load())
        return NoError;
    QBuffer buffer(&b.s.project);
    buffer.open(QIODevice::ReadWrite);
    QXmlStreamWriter writer(&buffer);
    if (!b.project || !b.project->saveProject(writer) || writer.hasError()) {
        const QString why = writer.hasError() ? QKvlXmlDocument::writeError(writer)
                                              : QStringLiteral("a part of it could not be written");
        qWarning().noquote() << "QtKvlStandAloneShowWriter::buildAndWriteShow: the stored project of"
                             << b.device->name() << "was not written:" << why;
        addResultNotice(QtKvlWord::tr("%1: the stored project could not be written (%2)").arg(b.device->name(), why));
        return ShowError;
    }
    return NoError;
}

// A model without variables gets none, and that is not reported as an error.
void QtKvlStandAloneShowWriter::addShowVariables(ShowBuild &b)
{
    // Each name once: the configuration's variables, then the rules' own.
    if (b.caps->hasVariables())
        addConfigurationVariables(b.show.get(), {}, b.s.variables, b.caps);
}

// Stops at the first page that fails. Pages without entries are passed over; the entry limit is
// checked before the zone, so an overfull page fails the build even when it has no zone.
eStandAloneError QtKvlStandAloneShowWriter::buildScenes(ShowBuild &b)
{
    // Scenes, page by page: the tasks of a page in parallel on a pool of the
    // build's own.
    b.sceneIndex.reset(b.caps->getSceneIndex());
    for (int j = 0; j < b.s.pages.size(); ++j) {
        const PageBuild &build = b.s.pages.at(j);
        if (build.entryCount == 0)
            continue;
        if (build.entryCount > int(b.caps->getScenesPerZone()))
            return TooManyScenes;
        if (!build.zone)
            continue;
        // Must come before the scenes, because their tasks are told whether broadcast sync is
        // active.
        synchronisePage(b, j);
        const eStandAloneError result = addPageScenes(b, j);
        if (result != NoError)
            return result;
        b.show->splitStep(b.caps->getStepSplitLimit());
        // Comes after the scenes are in the show, since the start scene is chosen among those of
        // the zone.
        setZoneStartScene(b, j);
        if (build.startMode == 0)
            b.zoneStartsLastPlayed = true;
    }
    return NoError;
}

// Synchronises a page's zone in one of two ways, or not at all when the page is not synchronised
// or the device has a scene sync restriction.
void QtKvlStandAloneShowWriter::synchronisePage(ShowBuild &b, int page)
{
    const PageBuild &build = b.s.pages.at(page);
    if (!build.sync || b.s.sceneSyncRestriction != 0)
        return;
    if (b.s.broadcastSyncFlag) {
        // Broadcast sync belongs to the whole show, so the first synchronised page activates it
        // and later ones leave it alone.
        if (!b.broadcastActivated)
            b.show->activateBroadcastSync(2430, 0);
        b.broadcastActivated = true;
    } else {
        // The id comes from the project's area order, not from the order of zones in this show.
        build.zone->setSynchronisationId(uint16_t(build.areaIndex));
        build.zone->setSynchronisationEnabled(build.sync);
    }
}

// Builds a page's scenes in parallel, then adds them one after another on the calling thread.
// Scenes belong to this method until the show accepts them, so each failing path deletes those
// left.
eStandAloneError QtKvlStandAloneShowWriter::addPageScenes(ShowBuild &b, int page)
{
    const PageBuild &build = b.s.pages.at(page);
    // One slot per entry, with task k given index k: the order of the scenes does not depend on
    // which task ends first.
    QVector<Frlk_TsaScene *> built(build.entries.size(), nullptr);
    CSASceneTask::Context context;
    context.builtSceneCount = &b.builtScenes;
    context.capabilities = b.caps;
    context.show = b.show.get();
    context.zone = build.zone;
    context.showLock = &b.showLock;
    context.pictures = &b.pictures;
    context.channels = &b.s.channels;
    context.builtScenes = &built;
    context.broadcastSync = b.broadcastActivated;
    context.hasDaliEvents = &b.hasDaliEvents;
    const CSASceneTask task(context);
    // Declared after the slots, so it is destroyed before them; its destructor waits for tasks
    // still running, which hold pointers to those slots.
    QThreadPool pool;
    QVector<QFuture<eStandAloneError>> results;
    for (int k = 0; k < build.entries.size(); ++k) {
        // Stays valid because the entries are not changed while the tasks run.
        const sSceneEntrySnapshot *entry = &build.entries.at(k);
        results.append(QtConcurrent::run(&pool, [task, entry, k]() { return task(entry, k); }));
    }
    // Waits in slices of 100 ms and handles the calling thread's events in between, so that thread
    // stays responsive during long scenes.
    while (!pool.waitForDone(100))
        QCoreApplication::processEvents();
    eStandAloneError failed = NoError;
    // Takes the first failure in entry order, not in time. All tasks are done by now, so result()
    // does not block.
    for (QFuture<eStandAloneError> &result : results) {
        if (failed == NoError && result.result() != NoError)
            failed = result.result();
    }
    if (failed != NoError) {
        // The other tasks may have built their scenes before one failed; empty slots are null,
        // which delete accepts.
        qDeleteAll(built);
        return failed;
    }
    for (int k = 0; k < built.size(); ++k) {
        Frlk_TsaScene *scene = built.at(k);
        // Clears the slot before the scene is handed over, so that the clean-up below cannot
        // delete a scene the show already holds.
        built[k] = nullptr;
        if (!scene)
            continue;
        // Without a scene index the position is -1 and the scene is simply appended, whatever the
        // target's way of placing.
        const int64_t position = b.sceneIndex ? b.sceneIndex->getPosition(page, k) : -1;
        const bool ok = b.target.insertion && position >= 0 ? b.show->insertScene(uint64_t(position), scene)
                                                            : b.show->addScene(scene);
        if (!ok) {
            // The refused scene is no longer in its slot, so it is deleted by itself before the
            // rest.
            delete scene;
            qDeleteAll(built);
            const int code = int(libFrw().getLastError());
            setLastLibraryError(code, errorText(code, QString::fromStdString(libFrw().getLastErrorDescription())));
            return libraryErrorResult(code);
        }
        ++b.added;
    }
    return NoError;
}

void QtKvlStandAloneShowWriter::setZoneStartScene(ShowBuild &b, int page)
{
    const PageBuild &build = b.s.pages.at(page);
    const Frlk_TsaCapabilities *caps = b.caps;
    // A model with one start scene for the whole show takes it from the first zone's page; later
    // calls must not overwrite it.
    if (!caps->hasPerZoneStartScene() && (build.zoneAreaIndex != 0 || b.startSceneSet))
        return;
    b.startSceneSet = true;
    int mode = build.startMode;
    // The fallback runs in steps: last played becomes blackout, and blackout becomes the start
    // entry. With only 65534 listed, mode 0 ends as blackout; with neither 65535 nor 65534 it ends
    // as mode 2.
    if (mode == 0 && !isStartModeSupported(caps, 0))
        mode = 1;
    if (mode == 1 && !isStartModeSupported(caps, 1))
        mode = 2;
    const std::vector<Frlk_TsaScene *> scenes = build.zone->getAffectedScenes();
    if (mode == 0) {
        build.zone->setStartScene(Frlk_TsaZone::StartLastPlayed);
    } else if (mode == 1) {
        build.zone->setStartScene(Frlk_TsaZone::StartBlackout);
    } else if (mode == 2) {
        // With 3 scenes, index 2 is taken; index 3 sets no start scene at all.
        if (int(scenes.size()) > build.startEntryIndex)
            build.zone->setStartScene(scenes.at(size_t(build.startEntryIndex)));
    } else if (isStartModeSupported(caps, 3)) {
        build.zone->setStartScene(Frlk_TsaZone::StartSpecial3);
    } else if (!scenes.empty()) {
        // The last resort for an unsupported special start is the zone's first scene; an empty
        // zone gets none.
        build.zone->setStartScene(scenes.front());
    }
}

// Converts the active rules and adds them to the show. One that fails is named and counted, and
// the build goes on.
void QtKvlStandAloneShowWriter::addTriggerRules(ShowBuild &b)
{
    setNativeTsa(b.s.nativeTsa);
    // Clears what an earlier build left before the first notice is raised, since addCustomFiles
    // later takes over the whole list.
    clearNotices();
    // These rules are named but not counted in leftOutRules, so by themselves they lead to
    // WrittenWithNotice.
    for (const QString &name : qAsConst(b.s.droppedRules))
        ruleNotice(name, QtKvlWord::tr("not written: the device's model has no rule engine of its own"));
    for (const CSATriggerSnapshot::Rule &rule : qAsConst(b.s.rules.rules)) {
        if (!rule.isWritten())
            continue;
        // Belongs to this method until addTca accepts it; in all other cases it is deleted below.
        auto *tca = new Frlk_TsaTriggerConditionAction(b.show.get());
        const bool converted = convertTriggerRule(rule, tca, b.caps);
        // The order matters: a rule reaches the show only once it is converted and its types are
        // supported.
        if (converted && supportedByModel(tca, b.caps) && b.show->addTca(tca))
            continue;
        delete tca;
        // The conversion named what it could not write; a rule it made
        // whole that the model or the show refuses is named here.
        if (converted)
            ruleNotice(rule.name, QtKvlWord::tr("not written: the device's model cannot play it"));
        ++b.leftOutRules;
    }
}

void QtKvlStandAloneShowWriter::applyShowSettings(ShowBuild &b)
{
    const DeviceSnapshot &s = b.s;
    Frlk_TsaShow *show = b.show.get();
    // Maps the device's merge type to the library's mode: 0 gives 2, 2 gives 3, and the rest give
    // 1.
    show->setZonesMergeMode(s.zoneMergeType == 0 ? 2 : s.zoneMergeType == 2 ? 3 : 1);
    // Scenes inserted by position already have their index; those added in order get it here, once
    // all pages are in.
    if (!b.target.insertion && b.sceneIndex)
        show->reIndexScenes(b.sceneIndex.get());
    b.sceneIndex.reset();
    // Needs both the device's setting and at least one built page that starts with the last played
    // scene.
    show->setSimulateMissingTimeTrigger(b.zoneStartsLastPlayed && s.simulateTimeTrigger);
    show->setPortRefreshTime(uint16_t(s.portRefresh));
    if (s.hasRgbwMode)
        show->setRgbWMode(s.rgbwMode);
    show->setPatchIoEDmxRefreshPeriod(s.eDmxRefresh);
    show->setPatchIoSendArtSync(QGlobalIni().value(QStringLiteral("ArtNetSync"), true).toBool());
    // Priority 1 becomes 0, priority 2 becomes 255, and other values become 100.
    if (s.hasScenePriority)
        show->setUiPriority(s.priority == 1 ? 0 : s.priority == 2 ? 255 : 100);
}

// A missing remote panel costs only a notice, while a refused project file ends the build with
// ShowError. The rule notices are added at the end, so finishResult has one list to report.
eStandAloneError QtKvlStandAloneShowWriter::addCustomFiles(ShowBuild &b)
{
    if (b.caps->hasCustomFiles()) {
        // Stored by layOutShowChannels earlier in this same build.
        const QMap<int, int> extraColours = extraColourIndex();
        bool available = true;
        QString panelError;
        const QByteArray panel = remotePanelZip(b.device, extraColours, available, panelError);
        if (!available) {
            b.fileNotices << QtKvlWord::tr("%1 was not written: the touch remote panel cannot be exported by this program")
                                 .arg(QString::fromLatin1(RemotePanelFileName));
        } else {
            for (int index : extraColours) {
                // Negative indices are not counted: values 2, -1 and 5 make 2 extra colours.
                if (index >= 0)
                    ++b.extraColourCount;
            }
            if (panel.isEmpty()
                || !b.show->addCustomFile(std::string(RemotePanelFileName),
                                          Frlk_ByteArray(panel.constData(), size_t(panel.size())))) {
                b.fileNotices << QtKvlWord::tr("%1 was not written: %2")
                                     .arg(QString::fromLatin1(RemotePanelFileName),
                                          panelError.isEmpty() ? QtKvlWord::tr("the show refused the file") : panelError);
            }
        }
    }
    if (m_storeProject.load()) {
        // The transformation works in place on this copy; the snapshot's bytes stay as they were.
        QByteArray bytes = b.s.project;
        ARACrypt crypt;
        crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
        if (!b.show->addCustomFile(std::string(ProjectFileName), Frlk_ByteArray(bytes.constData(), size_t(bytes.size()))))
            return ShowError;
    }
    for (const QString &notice : notices())
        b.fileNotices << notice;
    return NoError;
}

// Writes to device memory, to one file or to a folder. The show channel count stays as laid out;
// the capacity beside it is set from the connected interface or from the capabilities.
eStandAloneError QtKvlStandAloneShowWriter::writeToTarget(ShowBuild &b)
{
    const BuildTarget &t = b.target;
    bool written = false;
    if (t.target == ToDeviceMemory) {
        if (!t.tsa)
            return NoDevice;
        // Applied before the show is written, using the button events found in the device's own
        // rules.
        applyKeypadSetting(t.hardware, b.s.usesButtonEvents, b.s.hasButtons, b.s.keypadMode);
        setShowChannels(m_showChannelCount.load(), int(t.tsa->getChannelCapacity()));
        written = t.tsa->writeShow(b.show.get(), Frlk_DmxComputedStandAloneInterface::DefaultProjectDirectory, true);
    } else {
        setShowChannels(m_showChannelCount.load(), int(b.caps->getChannelCapacity()));
        if (t.target == ToXsaFile) {
            written = b.show->exportAsXsa(wide(t.path), b.caps);
        } else {
            Frlk_FileSystemWriter writer(wide(b.s.folder + QLatin1Char('/')));
            written = b.show->writeShow(&writer, b.caps);
        }
    }
    // The failure's code before the sync file's own.
    const int code = written ? 0 : int(libFrw().getLastError());
    const QString description = written ? QString() : QString::fromStdString(libFrw().getLastErrorDescription());
    // Written whenever the page source has followers, even after a failed write, so the failure's
    // code and text have to be saved first.
    if (b.s.followerCount > 0)
        writeSyncFile(t.hardware, syncIniBytes(b.s.leader, b.s.serial));

    if (!written) {
        setLastLibraryError(code, errorText(code, description));
        return libraryErrorResult(code);
    }
    return NoError;
}

// Reached only after a successful write, so both other results still mean that the show is on its
// target.
eStandAloneError QtKvlStandAloneShowWriter::finishResult(ShowBuild &b)
{
    qDebug().noquote() << QStringLiteral("QtKvlStandAloneShowWriter: %1 scenes written for %2").arg(b.added).arg(b.device->name());
    // The count stays 0 on a model without custom files, so such a device does not get this
    // notice.
    if (b.extraColourCount > b.s.maxRemoteExtraColours) {
        b.fileNotices << QtKvlWord::tr("Your project contains %1 extra colors").arg(b.extraColourCount)
                             + QStringLiteral(".\n")
                             + QtKvlWord::tr("This is more than the maximum number (%1) which can be controlled "
                                             "remotely via our apps and cloud")
                                   .arg(b.s.maxRemoteExtraColours)
                             + QStringLiteral(".");
    }
    if (b.fileNotices.isEmpty())
        return NoError;
    for (const QString &notice : qAsConst(b.fileNotices))
        addResultNotice(b.device->name() + QStringLiteral(": ") + notice);
    // Left-out rules weigh more than other notices: one such rule gives WrittenWithoutRules even
    // when there are file notices as well.
    return b.leftOutRules > 0 ? WrittenWithoutRules : WrittenWithNotice;
}
