#include "TrovaPro2.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QHostInfo>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>

#include "QBorderlessMessageBox.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CCom3D2.h"
#include "CDebugTimeProbe.h"
#include "CDmxFixtureData.h"
#include "CFixtureBeam.h"
#include "CFXLPictureCache.h"
#include "CLedPixelProfileManager.h"
#include "CPerformanceTimeProbe.h"
#include "CScene.h"
#include "CSceneArchi.h"
#include "CShow.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "Ferrolink.h"
#include "FrlkSim.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "QCrashDumpHandler.h"
#include "QDialogDebugInfo.h"
#include "QDialogPerformanceInfo.h"
#include "QGlobalIni.h"
#include "QtCloudHelperTrovaPro2.h"
#include "QKvlBusyQuit.h"
#include "QKvlQuitSignals.h"
#include "QKvlTimer.h"
#include "QKvlXmlDocument.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "QtKvlRDMManager.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2RemoteManager.h"
#include "ShowFrameSource.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2FrameSource.h"
#include "TrovaPro2OutputHost.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2TickRest.h"
#include "TrovaPro2VisualizerLink.h"

#include <atomic>
#include <exception>

namespace {
std::atomic<quint64> g_trovaTicks{0};
// What the engine tick works on; set on the GUI thread once complete.
std::atomic<QTrovaPro2MainWindow *> g_trovaEngineWindow{nullptr};
std::atomic<CTrovaPro2Project *> g_trovaEngineProject{nullptr};
std::atomic<HardwareOutputManager *> g_trovaEngineOutput{nullptr};
// Whether the tick may keep its output (the tick's alone, under the lock).
TrovaPro2TickRest g_trovaTickRest;
std::shared_ptr<ferrolink::sim::SimDevice> g_trovaDemoDevice;
// The demo's simulated DALI interface, beside its DMX one.
std::shared_ptr<ferrolink::sim::SimDevice> g_trovaDemoDaliDevice;

// The time a scene held where it stands shows: the tick before it, or
// before its end when an edit made the ended scene shorter than where it
// stands.
KVLTime trovaHeldTime(CScene *scene)
{
    const int end = qMin(scene->getCurrentTime().toTicks(), scene->getDuration().toTicks());
    return KVLTime(qMax(0, end - 1));
}

// Computes the scene as its last tick before where it stands showed it,
// leaving its time where it stands: a scene at its end holds its last
// picture (at the end itself a step sequence would show its first step
// again, and a timeline scene nothing). An edit may have made the ended
// scene shorter than where it stands: its new end is held.
void trovaComputeHeld(CScene *scene)
{
    const KVLTime now = scene->getCurrentTime();
    scene->setCurrentTime(trovaHeldTime(scene));
    scene->compute();
    scene->setCurrentTime(now);
}

// Advances the first playing scene by one tick, or lets it handle its end.
void trovaAdvancePlayingScene(CScene *scene, bool loop)
{
    if (!loop && TrovaPro2::isAtSceneEnd(scene)) {
        // Reached its end: it ends instead of advancing, and holds what its
        // last tick showed for this tick (its records were cleared for it),
        // rather than sending nothing.
        scene->deactivate();
        trovaComputeHeld(scene);
        return;
    }
    CPerformanceTimeProbe probe(QStringLiteral("Main loop - Scene Advance"), 3, 0);
    scene->compute();
}

QString trovaTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// A listening port setting: its value when it is a port number (0: any),
// else the default, and a line for the user.
quint16 trovaListenPort(const QSettings &settings, const QString &key, quint16 defaultPort, QStringList &problems)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultPort;
    bool ok = false;
    const uint port = value.toUInt(&ok);
    if (ok && port <= 65535)
        return quint16(port);
    problems << QStringLiteral("%1=\"%2\": %3 %4")
                    .arg(key, value.toString(), trovaTr("the port must be a number from 0 to 65535; using"))
                    .arg(defaultPort);
    return defaultPort;
}

// Marks the boxes of tellUser (the keeper moves only those).
constexpr const char *kTrovaToldBox = "trovaToldBox";

// The window a message goes over: the modal dialog that is up (the device
// wizard, a dialog of it), else the window the user works in, else the main
// window. Never a message of its own (the box would go with it), nor a
// window that is going or one inside it.
QWidget *trovaMessageAnchor(const QWidget *going = nullptr)
{
    const auto usable = [going](QWidget *window) {
        return window && window->isVisible() && !window->property(kTrovaToldBox).toBool()
            && !(going && (window == going || going->isAncestorOf(window)));
    };
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    QWidget *main = QKvlApplication::mainWindow();
    return main && !(going && (main == going || going->isAncestorOf(main))) ? main : nullptr;
}

// Keeps told messages shown when the window they are over closes (a closed
// wizard deletes itself, and its children with it): they move over the
// window under it, still open.
class TrovaPro2MessageKeeper : public QObject
{
public:
    using QObject::QObject;

    static TrovaPro2MessageKeeper *instance()
    {
        static TrovaPro2MessageKeeper *keeper = new TrovaPro2MessageKeeper(qApp);
        return keeper;
    }
    // From now on, the boxes over the window move when it hides.
    void watch(QWidget *anchor)
    {
        if (anchor && anchor->isWindow() && anchor != QKvlApplication::mainWindow())
            anchor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !object->isWidgetType())
            return false;
        auto *anchor = static_cast<QWidget *>(object);
        const QList<QMessageBox *> boxes = anchor->findChildren<QMessageBox *>(QString(), Qt::FindDirectChildrenOnly);
        for (QMessageBox *box : boxes) {
            if (!box->property(kTrovaToldBox).toBool() || !box->isVisible())
                continue;
            QWidget *next = trovaMessageAnchor(anchor);
            box->setParent(next, box->windowFlags());
            box->show();
            box->raise();
            watch(next);
        }
        return false;
    }
};

// A message box that blocks nothing (the engine, the output and a quit
// request go on while it is shown), over the window active when it is told:
// over a modal dialog (the device wizard), it is drawn above it and takes
// the mouse (a window under the modal one would be covered and blocked).
void trovaShowMessage(const QString &title, const QString &text)
{
    QWidget *anchor = trovaMessageAnchor();
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, anchor);
    box->setProperty(kTrovaToldBox, true);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    TrovaPro2MessageKeeper::instance()->watch(anchor);
    box->show();
    // In front of whatever the start-up shows (the frame, the splash).
    box->raise();
    box->activateWindow();
}

// Messages told before the main window shows, shown once it does.
class TrovaPro2PendingMessages : public QObject
{
public:
    using QObject::QObject;

    static TrovaPro2PendingMessages *instance()
    {
        static TrovaPro2PendingMessages *pending = new TrovaPro2PendingMessages(qApp);
        return pending;
    }

    // Runs then once the messages waiting are shown (at once when none
    // waits), unless context went first.
    void whenShown(QObject *context, std::function<void()> then)
    {
        if (messages.isEmpty()) {
            then();
            return;
        }
        waiting.append(qMakePair(QPointer<QObject>(context), std::move(then)));
    }

    void add(QWidget *window, const QString &title, const QString &text)
    {
        messages.append(qMakePair(title, text));
        if (watched != window) {
            if (watched)
                watched->removeEventFilter(this);
            watched = window;
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == watched && event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            watched = nullptr;
            QTimer::singleShot(0, this, [this] {
                const QList<QPair<QString, QString>> shown = messages;
                messages.clear();
                for (const auto &m : shown)
                    trovaShowMessage(m.first, m.second);
                const QList<QPair<QPointer<QObject>, std::function<void()>>> then = waiting;
                waiting.clear();
                for (const auto &w : then)
                    if (w.first)
                        w.second();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> watched;
    QList<QPair<QString, QString>> messages;
    QList<QPair<QPointer<QObject>, std::function<void()>>> waiting;
};

// The block the properties panel shows, when its content plays on its own
// (its tool bar's play button): the content moves one tick on and is
// written into the scene's records for every beam it maps, in place of the
// scene's own computation. False when no such block is shown. DALI blocks
// keep the scene's computation.
bool trovaPreviewPlayingBlock(QTrovaPro2MainWindow *window, CScene *edited)
{
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(window->propertiesBlock());
    CBlockRack *rack = block ? block->rack() : nullptr;
    auto *scene = dynamic_cast<CSceneArchi *>(edited);
    if (!rack || !scene || !rack->isPlaying() || rack->rackType() == 9)
        return false;
    CArea *area = rack->area();
    if (!area)
        return false;
    rack->advancePreview();
    const int tick = rack->currentTime().toTicks();
    const QList<CFixtureBeam *> &beams = area->getBeams();
    const QVector<qint32> &beamSlots = rack->slotMap();
    CFixtureDataMap &records = scene->getFixtureDatas();
    for (int i = 0; i < beams.size() && i < beamSlots.size(); ++i) {
        const int slot = beamSlots.at(i);
        CFixtureBeam *beam = beams.at(i);
        if (slot < 0 || !beam || !beam->getFixture())
            continue;
        scene->previewBlock(block, tick, beam, slot, CDmxFixtureData::getMapEntry(records, beam->getFixture()));
    }
    return true;
}

// The DALI block the properties panel played on its own (its tool bar's
// play button): its commands join this tick's DALI contents once, as on the
// tick the block starts in its scene.
void trovaSendPlayedDaliBlock(QTrovaPro2MainWindow *window, CTrovaPro2Project *project)
{
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(window->propertiesBlock());
    CBlockRack *rack = block ? block->rack() : nullptr;
    if (!rack || rack->rackType() != 9 || !rack->isPlaying())
        return;
    rack->setPlaying(false, KVLTime());
    if (!project->getDaliBlocks().contains(rack))
        project->addDaliBlocks({rack});
}

// What an editor tick's output follows from besides what the process lock
// guards (TrovaPro2TickRest): steady while no scene plays, no block of the
// properties panel plays on its own, and the scene computed (if any) is
// steady at its time.
TrovaPro2TickRest::Inputs trovaTickInputs(quint64 changes, CTrovaPro2Project *project, QTrovaPro2MainWindow *window,
                                          CScene *computed)
{
    TrovaPro2TickRest::Inputs inputs;
    inputs.changes = changes;
    inputs.project = project;
    inputs.window = window;
    inputs.scene = computed;
    inputs.sceneTicks = computed ? computed->getCurrentTime().toTicks() : 0;
    inputs.universes = CShow::getNumberOfUniverses();
    inputs.ledPixelBuses = project->ledPixelBusCount();
    inputs.mode = window->viewMode();
    inputs.builderTab = window->isBuilderTabShown();
    inputs.loop = window->isLoopEnabled();
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(window->propertiesBlock());
    const CBlockRack *previewedRack = block ? block->rack() : nullptr;
    auto *scene = dynamic_cast<CSceneArchi *>(computed);
    // Judged at the time the tick computes: a scene that does not loop and
    // stands at its end shows the tick before it, whose blocks may not be
    // those of its first tick.
    const bool held = computed && !inputs.loop && TrovaPro2::isAtSceneEnd(computed);
    inputs.steady = project->getPlayingScenes().isEmpty() && !(previewedRack && previewedRack->isPlaying())
                    && (!computed
                        || (scene && scene->isSteadyAt(held ? trovaHeldTime(computed) : computed->getCurrentTime())));
    return inputs;
}

void trovaSendFrame(HardwareOutputManager *output)
{
    if (!output)
        return;
    output->sendDmx();
    output->sendRelayData();
    output->sendDaliData();
    output->sendLedPixelData();
}
} // namespace

TrovaPro2::TrovaPro2(int &argc, char **argv)
    : QKvlApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TrovaPro2"));
    setOrganizationName(QStringLiteral("Tarvenholt"));
    // Every part of the program reads this file, also once the program has
    // renamed itself at start-up.
    QGlobalIni::setLocation(organizationName(), applicationName());
    // The hardware library's threads get the crash handler's signal stack
    // as the engine worker does (set before the library starts any).
    Frlk_Ferrolink::setThreadStartHook(&QCrashDumpHandler::prepareThread);
    setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    brand.InitSoftwareType(globalSettings()->value(QStringLiteral("OEM"), QStringLiteral("BELMORA")).toString(),
                           OemSoftController);
}

TrovaPro2::~TrovaPro2()
{
    // The hook reaches this object; after shutDown it finds no output and
    // does nothing, so going with the object covers every way out (a test
    // that never shuts down, an exception from start-up).
    CShow::universeCountChanged = nullptr;
}

TrovaPro2 *TrovaPro2::instance()
{
    return static_cast<TrovaPro2 *>(QKvlApplication::instance());
}

std::unique_ptr<QSettings> TrovaPro2::globalSettings()
{
    return std::make_unique<QGlobalIni>();
}

QString TrovaPro2::globalSettingsPath()
{
    return QGlobalIni::filePath();
}

void TrovaPro2::setMainWindow(QTrovaPro2MainWindow *window)
{
    QKvlApplication::setMainWindow(window);
    setEngineWindow(window);
}

void TrovaPro2::setEngineWindow(QTrovaPro2MainWindow *window)
{
    QTimerLocker lock(QStringLiteral("TrovaPro2::setEngineWindow"));
    g_trovaEngineWindow.store(window);
}

void TrovaPro2::setEngineOutput(HardwareOutputManager *output)
{
    QTimerLocker lock(QStringLiteral("TrovaPro2::setEngineOutput"));
    g_trovaEngineOutput.store(output);
}

void TrovaPro2::setEngineProject(CTrovaPro2Project *project)
{
    // The first tick finds its output plan laid out (the costly part made
    // before the lock).
    std::unique_ptr<CDmxOutputPlan> laidOut = project ? project->prepareDmxPlanLayout() : nullptr;
    QTimerLocker lock(QStringLiteral("TrovaPro2::setEngineProject"));
    if (project)
        project->prepareDmxPlan(laidOut.get());
    laidOut.reset();
    g_trovaEngineProject.store(project);
}

CTrovaPro2Project *TrovaPro2::engineProject()
{
    return g_trovaEngineProject.load();
}

void TrovaPro2::processTask()
{
    QTrovaPro2MainWindow *window = g_trovaEngineWindow.load();
    CTrovaPro2Project *project = g_trovaEngineProject.load();
    if (!window || !project)
        return;
    g_trovaTicks.fetch_add(1, std::memory_order_relaxed);
    CDebugTimeProbe debugProbe(QStringLiteral("TrovaPro2::processTask()"), 1);
    CPerformanceTimeProbe mainProbe(QStringLiteral("Main loop"), 1, 0);
    HardwareOutputManager *output = g_trovaEngineOutput.load();
    // The output records are checked against their fixtures once per tick.
    struct TrovaPro2TickPass
    {
        CTrovaPro2Project *project;
        explicit TrovaPro2TickPass(CTrovaPro2Project *p) : project(p) { project->beginEngineTick(); }
        ~TrovaPro2TickPass() { project->endEngineTick(); }
    } tickPass(project);

    // What the show changed since the tick before is counted from here.
    const quint64 changes = QTimerLocker::changeCount();
    const int mode = window->viewMode();
    bool kept = false;
    if (mode == QTrovaPro2MainWindow::EditorMode) {
        // The scene this tick computes, if any, so that a plan laid out
        // again takes its records at once.
        const bool computesScene = !window->isBuilderTabShown();
        const QList<CScene *> &playing = project->getPlayingScenes();
        // Not the edited scene while the window prepares its start off the
        // lock (it is the window's alone until it starts).
        CScene *previewed = window->editedScene();
        if (previewed && previewed == project->sceneInPreparation())
            previewed = nullptr;
        CScene *computed = !computesScene ? nullptr : !playing.isEmpty() ? playing.first() : previewed;
        const TrovaPro2TickRest::Inputs inputs = trovaTickInputs(changes, project, window, computed);
        kept = g_trovaTickRest.keeps(inputs);
        if (kept) {
            // The records and buffers as the tick before left them.
            CPerformanceTimeProbe probe(QStringLiteral("Main loop - DMX computing"), 2, 0);
            project->clearDaliBlocks();
        } else {
            // The scene's records are cleared with the output records:
            // neither the DALI blocks nor the scene read them before it
            // computes.
            if (computed)
                project->clearLiveAndSceneData(computed->getFixtureDatas());
            else
                project->clearLiveData();
            project->clearDaliBlocks();
            // The records of the scene computed, merged into the output
            // records by the calculation's walk.
            CFixtureDataMap *merged = nullptr;
            if (computesScene) {
                if (!playing.isEmpty()) {
                    project->CalculateDALI();
                    CScene *scene = playing.first();
                    trovaAdvancePlayingScene(scene, window->isLoopEnabled());
                    if (scene->getState() != 1)
                        project->stopScene(scene);
                    merged = &scene->getFixtureDatas();
                } else if (CScene *edited = computed) {
                    CDebugTimeProbe previewProbe(QStringLiteral(" --TrovaPro2::computeTimeLines()"), 2);
                    if (!trovaPreviewPlayingBlock(window, edited)) {
                        // A scene that ended (it does not loop) stays on its end.
                        if (!window->isLoopEnabled() && TrovaPro2::isAtSceneEnd(edited))
                            trovaComputeHeld(edited);
                        else
                            edited->compute();
                    }
                    merged = &edited->getFixtureDatas();
                }
            }
            {
                CPerformanceTimeProbe probe(QStringLiteral("Main loop - DMX computing"), 2, 0);
                if (merged) {
                    project->mergeSceneDataAndCalculateDmx(*merged);
                } else {
                    project->applyFixturesForcedOn();
                    project->CalculateDmx();
                }
            }
            g_trovaTickRest.computed(inputs, project->getDmxOutputs(), CShow::getNumberOfUniverses(),
                                     project->getLedPixelOutputs(), project->ledPixelBusCount());
        }
        trovaSendPlayedDaliBlock(window, project);
        trovaSendFrame(output);
        TrovaPro2VisualizerLink::publishDmx(project->getDmxOutputs(), CShow::getNumberOfUniverses());
    } else if (mode == QTrovaPro2MainWindow::SimulatorMode) {
        g_trovaTickRest.forget();
        project->clearDaliBlocks();
        project->clearLiveData();
        // The stand-alone scenes play into the output records: the
        // requests queued since the last tick, then one tick of each
        // controller of the current configuration.
        if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance()) {
            // Engine thread only; kept to allocate nothing.
            static QList<CBlockRack *> daliContents;
            daliContents.clear();
            standAlone->advance(project->getLiveDataMap(), &daliContents);
            project->addDaliBlocks(daliContents);
        }
        {
            CPerformanceTimeProbe probe(QStringLiteral("Computing DMX"), 2, 0);
            project->CalculateDmx();
        }
        {
            CPerformanceTimeProbe probe(QStringLiteral("Sending Data"), 4, 0);
            trovaSendFrame(output);
            TrovaPro2VisualizerLink::publishDmx(project->getDmxOutputs(), CShow::getNumberOfUniverses());
        }
    } else {
        g_trovaTickRest.forget();
    }
    // The live views draw from this copy, without the lock.
    project->publishLiveSnapshot(kept);
    window->timerUpdate();
}

quint64 TrovaPro2::tickCount()
{
    return g_trovaTicks.load(std::memory_order_relaxed);
}

bool TrovaPro2::isAtSceneEnd(CScene *scene)
{
    return CSceneArchi::isAtEnd(scene);
}

void TrovaPro2::configureNetwork()
{
    const std::unique_ptr<QSettings> settings = globalSettings();
    QStringList problems;
    const auto node = [&settings, &problems](const QString &key, quint16 defaultPort) {
        const TrovaPro2OutputHost::Node n =
            TrovaPro2OutputHost::parseNode(settings->value(key).toString(), defaultPort);
        if (!n.error.isEmpty()) {
            problems << QStringLiteral("%1=\"%2\": %3 (%4)")
                            .arg(key, settings->value(key).toString(), n.error, trovaTr("nothing is sent there"));
        }
        return n;
    };
    const TrovaPro2OutputHost::Node artNet = node(QStringLiteral("output/artNetNode"), 6454);
    const TrovaPro2OutputHost::Node sacn = node(QStringLiteral("output/sacnNode"), 5568);
    artNetListenPort = trovaListenPort(*settings, QStringLiteral("output/artNetListenPort"), 6454, problems);
    sacnListenPort = trovaListenPort(*settings, QStringLiteral("output/sacnListenPort"), 5568, problems);

    // The nodes receive the universes of whichever project is open (set
    // when it opens); the demo's controller carries the demo's two, also
    // for a project without a stand-alone configuration of its own: the
    // interface standing in for one is that controller's model, so the
    // device found is the one expected and nothing is asked.
    outputHost = std::make_unique<TrovaPro2OutputHost>();
    if (demo) {
        outputHost->setInterface(QString::number(kDemoSerial), 2, TrovaPro2DemoProject::StandAloneModel);
        outputHost->setDaliInterface(QString::number(TrovaPro2DemoProject::DaliSerial), 1);
    }
    outputHost->setArtNetNode(artNet, 0);
    outputHost->setSacnNode(sacn, 0);
    libFrw().setBusTypeEnabled(Frlk_BT_Artnet, false);
    libFrw().setBusTypeEnabled(Frlk_BT_Sacn, false);
    applyNetworkSettings();
    if (!problems.isEmpty()) {
        tellUser(trovaTr("Network output"),
                 trovaTr("These settings cannot be used") + QStringLiteral(" (") + globalSettingsPath()
                     + QStringLiteral("):\n") + problems.join(QLatin1Char('\n')));
    }
    if (artNet.needsLookup())
        lookUpNode(true, QStringLiteral("output/artNetNode"));
    if (sacn.needsLookup())
        lookUpNode(false, QStringLiteral("output/sacnNode"));
}

void TrovaPro2::applyNetworkSettings()
{
    const TrovaPro2OutputHost::Node &artNet = outputHost->artNetNode();
    const TrovaPro2OutputHost::Node &sacn = outputHost->sacnNode();
    Frlk_NetworkSettings net;
    net.artNetListenPort = artNetListenPort;
    net.sacnListenPort = sacnListenPort;
    if (artNet.isValid()) {
        net.artNetDestinationPort = artNet.port;
        // Poll only the node named: no broadcast. The routing creates the
        // named node from its address whether it answers or not, so the
        // first routing (and the first frame) waits only briefly for the
        // reply; the periodic poll goes on looking with its longer window.
        net.artNetPollAddresses = {artNet.address.toString().toStdString()};
        net.artNetPollTimeoutMs = 50;
        if (artNet.address.isLoopback())
            net.bindAddress = "127.0.0.1";
    }
    Frlk_Ferrolink &lib = libFrw();
    lib.setNetworkSettings(net);
    // A network bus runs from start-up only toward a node the settings
    // name; the routing starts it for a node a port of the project needs
    // (one added in the window), and a later look-up of the settings' node
    // leaves it running.
    if (artNet.isValid())
        lib.setBusTypeEnabled(Frlk_BT_Artnet, true);
    if (sacn.isValid())
        lib.setBusTypeEnabled(Frlk_BT_Sacn, true);
}

void TrovaPro2::lookUpNode(bool artNetNode, const QString &key)
{
    const QString host = artNetNode ? outputHost->artNetNode().host : outputHost->sacnNode().host;
    QHostInfo::lookupHost(host, this, [this, artNetNode, key, host](const QHostInfo &info) {
        if (!outputHost)
            return;
        TrovaPro2OutputHost::Node n = artNetNode ? outputHost->artNetNode() : outputHost->sacnNode();
        if (n.host != host || !n.needsLookup())
            return;
        TrovaPro2OutputHost::takeLookup(n, info);
        if (!n.error.isEmpty()) {
            tellUser(trovaTr("Network output"),
                     QStringLiteral("%1=\"%2\": %3 (%4)").arg(key, host, n.error, trovaTr("nothing is sent there")));
            return;
        }
        qInfo("TrovaPro2: %s is %s", qPrintable(host), qPrintable(n.address.toString()));
        if (artNetNode)
            outputHost->setArtNetNode(n, outputHost->artNetUniverseCount());
        else
            outputHost->setSacnNode(n, outputHost->sacnUniverseCount());
        applyNetworkSettings();
        if (hardwareStarted)
            HardwareOutputManager::instance()->updateOutputs(nullptr);
    });
}

void TrovaPro2::initHardware()
{
    configureNetwork();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    manager->setHost(outputHost.get());
    outputHost->setOutputManager(manager);
    manager->init();
    // The DALI control manager: its sender thread sends the DALI actions
    // the engine queues; it goes with the application object.
    if (!daliCommandManager())
        new QtKvlGearwick(this);
    // The manager loads its built-in profiles (and the user file) itself.
    if (!CLedPixelProfileManager::instance())
        new CLedPixelProfileManager;
    if (!QtKvlRecorderManager::instance())
        new QtKvlRecorderManager;
    QtKvlRecorderManager::instance()->setHardware(outputHost.get());
    // The nodes receive as many universes as the open project has, through
    // every edit and undo that adds or removes one (the patch dialog's,
    // a patch beyond the last universe): routed as soon as the edit is done
    // (it holds the process lock), once for a burst of changes.
    CShow::universeCountChanged = [this](int) {
        if (!universeFollowQueued.exchange(true))
            QMetaObject::invokeMethod(this, [this] { followUniverseCount(); }, Qt::QueuedConnection);
    };
    if (!QtKvlRDMManager::instance())
        new QtKvlRDMManager;
    manager->publishCapabilities();
    tellOutputMessages(manager);
    setEngineOutput(manager);
}

void TrovaPro2::startHardware()
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (demo && !g_trovaDemoDevice) {
        g_trovaDemoDevice = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(kDemoSerial));
        g_trovaDemoDaliDevice = ferrolink::sim::plug(TrovaPro2DemoProject::daliInterface());
    }
    // The first routing has nothing open to settle; later ones wait.
    manager->setRoutingSettleTime(0);
    QObject::connect(
        manager, &HardwareOutputManager::endEnumeration, manager,
        [manager] {
            manager->updateOutputs(nullptr);
            manager->setRoutingSettleTime(500);
        },
        Qt::QueuedConnection);
    manager->start();
    hardwareStarted = true;
}

void TrovaPro2::initGraphics()
{
    if (!CCom3D2::instance())
        TrovaPro2VisualizerLink::create(this);
    // The cloud profile-library client; its endpoints come from the
    // settings ("CloudLibrary/"), and nothing goes out until a window asks.
    if (!QtCloudHelper::instance())
        new QtCloudHelperTrovaPro2(this);
}

bool TrovaPro2::sendFixturesTo3D()
{
    return TrovaPro2VisualizerLink::publishFixtures(CShow::currentShow());
}

bool TrovaPro2::sendFixturePositionsTo3D()
{
    return TrovaPro2VisualizerLink::publishPositions(CShow::currentShow());
}

void TrovaPro2::handleArguments(const QStringList &arguments)
{
    startupPath.clear();
    const std::unique_ptr<QSettings> settings = globalSettings();
    bool open = settings->value(QStringLiteral("files/loadLastFileStartUp"), false).toBool();
    if (arguments.size() >= 2) {
        const bool doubled = arguments.at(0).simplified() == arguments.at(1).simplified();
        const int index = doubled ? 2 : 1;
        if (index < arguments.size() && !arguments.at(index).isEmpty()) {
            // A file named that is not there is said so when the start-up
            // opens it (a new project in its place), never passed over.
            startupPath = QFileInfo(arguments.at(index)).absoluteFilePath();
            open = true;
        }
    }
    if (!open) {
        startupPath.clear();
    } else if (startupPath.isEmpty()) {
        const QStringList recent = settings->value(QStringLiteral("files/recentFileList")).toStringList();
        for (const QString &path : recent) {
            if (QFileInfo(path).isFile()) {
                startupPath = path;
                break;
            }
        }
    }
    onFileStartupReady();
}

CTrovaPro2Project *TrovaPro2::loadProject(const QString &path, QString *error)
{
    QString why;
    auto *project = new CTrovaPro2Project;
    bool loaded = false;
    if (QFileInfo(path).suffix().compare(QLatin1String("shw"), Qt::CaseInsensitive) == 0) {
        // A show of the previous generation comes in through its importer.
        QTimerLocker lock(QStringLiteral("TrovaPro2::loadProject"));
        CTrovaShowLoader loader;
        loaded = loader.openFile(path);
        why = loader.errorString();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            why = file.errorString();
        } else {
            QXmlStreamReader reader;
            QKvlXmlDocument::open(reader, &file);
            loaded = project->loadProject(reader);
            // Opened as File > Open opens it: the title names the file and
            // Save writes there. (A legacy show is imported: its file is
            // no project file to save to.)
            // A file read only in part keeps no name (Save asks where).
            if (loaded && project->leftOutOnReadCount() == 0)
                project->setFileName(QFileInfo(path).absoluteFilePath());
            if (!loaded) {
                QString reason = reader.errorString();
                while (reason.endsWith(QLatin1Char('.')))
                    reason.chop(1);
                // A refusal before reading names its own line.
                why = !reader.hasError()                 ? trovaTr("it is not a project of this program")
                    : QKvlXmlDocument::isRefused(reader) ? reason
                                                         : QStringLiteral("%1 (%2 %3)")
                                                               .arg(reason, trovaTr("line"))
                                                               .arg(reader.lineNumber());
            }
        }
    }
    if (loaded)
        return project;
    delete project;
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    if (error)
        *error = why.isEmpty() ? trovaTr("the file is damaged") : why;
    return nullptr;
}

void TrovaPro2::followUniverseCount()
{
    universeFollowQueued = false;
    HardwareOutputManager *manager = g_trovaEngineOutput.load();
    const int universes = CShow::getNumberOfUniverses();
    if (!outputHost || !manager
        || (outputHost->artNetUniverseCount() == universes && outputHost->sacnUniverseCount() == universes))
        return;
    {
        // The tick's sending reads the node ports being replaced.
        QTimerLocker lock(QStringLiteral("TrovaPro2::followUniverseCount"));
        outputHost->setNodeUniverses(universes);
    }
    if (hardwareStarted)
        manager->updateNetworkOutputs();
}

bool TrovaPro2::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return QBorderlessMessageBox::showQuestion(parent, title, text, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                               QDialogButtonBox::Yes)
           == QDialogButtonBox::Yes;
}

int TrovaPro2::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    const QDialogButtonBox::StandardButton answer = QBorderlessMessageBox::showQuestion(
        parent, title, text, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
        QDialogButtonBox::Yes);
    if (answer == QDialogButtonBox::Yes)
        return QMessageBox::Yes;
    if (answer == QDialogButtonBox::No)
        return QMessageBox::No;
    return QMessageBox::Cancel;
}

void TrovaPro2::showInformation(QWidget *parent, const QString &title, const QString &text)
{
    QBorderlessMessageBox::showInformation(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void TrovaPro2::showInformation(const QString &title, const QString &text)
{
    showInformation(mainWindow(), title, text);
}

void TrovaPro2::tellUser(const QString &title, const QString &text)
{
    qWarning().noquote() << QStringLiteral("TrovaPro2: %1: %2").arg(title, text);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QWidget *window = mainWindow();
    if (window && !window->isVisible()) {
        // Told during start-up: shown over the window once it is up, not
        // behind it.
        TrovaPro2PendingMessages::instance()->add(window, title, text);
        return;
    }
    trovaShowMessage(title, text);
}

void TrovaPro2::whenToldMessagesShown(QObject *context, std::function<void()> then)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        then();
        return;
    }
    TrovaPro2PendingMessages::instance()->whenShown(context, std::move(then));
}

void TrovaPro2::tellOutputMessages(HardwareOutputManager *manager)
{
    QObject::connect(manager, &HardwareOutputManager::showMessage, qApp,
                     [](const QString &title, const QString &text) { tellUser(title, text); },
                     Qt::QueuedConnection);
}

bool TrovaPro2::openStartupArchive()
{
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(mainWindow());
    if (!window || !startupPath.endsWith(QLatin1String(".arcx"), Qt::CaseInsensitive))
        return false;
    // Unpacked into the resources' temporary folder, its project read from
    // there and taken in by the window, as File > Open does; what cannot be
    // read is told without holding the start-up.
    const QTrovaPro2MainWindow::MessageHandler previous = window->messageHandler();
    window->setMessageHandler([](const QString &title, const QString &text) { tellUser(title, text); });
    if (window->openFile(startupPath, false))
        qInfo("TrovaPro2: opened %s", qPrintable(QDir::toNativeSeparators(startupPath)));
    window->setMessageHandler(previous);
    return true;
}

CTrovaPro2Project *TrovaPro2::makeEmptyProject()
{
    // Made as File > New makes it, through the window's host when there is
    // a window, so that the project has its zone and the program's state
    // for a project is reset.
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(mainWindow());
    QTrovaPro2ProgramHost *host = window ? window->programHost() : nullptr;
    TrovaPro2ProgramHost own;
    CShowArchi *created = (host ? host : &own)->makeEmptyProject();
    auto *project = dynamic_cast<CTrovaPro2Project *>(created);
    if (project || !created)
        return project;
    // A host that makes projects of another program: the program's own.
    CShow::destroyCurrent();
    return dynamic_cast<CTrovaPro2Project *>(own.makeEmptyProject());
}

void TrovaPro2::onFileStartupReady()
{
    if (!startupPath.isEmpty() && openStartupArchive()) {
        ready = true;
        return;
    }
    CTrovaPro2Project *project = nullptr;
    bool demoProject = false;
    importedShow = false;
    if (!startupPath.isEmpty()) {
        QString error;
        const QFileInfo named(startupPath);
        if (!named.exists())
            error = trovaTr("there is no such file");
        else if (!named.isFile())
            error = trovaTr("it is a folder, not a file");
        else
            project = loadProject(startupPath, &error);
        if (project) {
            qInfo("TrovaPro2: opened %s", qPrintable(QDir::toNativeSeparators(startupPath)));
            importedShow = named.suffix().compare(QLatin1String("shw"), Qt::CaseInsensitive) == 0;
            if (project->leftOutOnReadCount() > 0) {
                // Opened with what could be read: said so, and to be saved
                // under a new name as an imported show is.
                tellUser(trovaTr("Open project"), QTrovaPro2MainWindow::partlyReadMessage(startupPath, project));
                importedShow = true;
            }
        } else if (QKvlQuitSignals::received() || QKvlBusyQuit::asked()) {
            // The program was asked to quit while reading it (an import
            // ends there): nothing to tell, it is closing.
            qInfo("TrovaPro2: %s not opened, the program is closing", qPrintable(QDir::toNativeSeparators(startupPath)));
            project = makeEmptyProject();
        } else {
            // A file the user named that cannot be read is said so; a new
            // project takes its place, never the demo.
            tellUser(trovaTr("Open project"),
                     QStringLiteral("\"%1\" ").arg(QDir::toNativeSeparators(startupPath))
                         + trovaTr("could not be opened") + QStringLiteral(": ") + error
                         + QStringLiteral(".\n") + trovaTr("A new project is open instead."));
            project = makeEmptyProject();
        }
    }
    if (!project && demo) {
        project = TrovaPro2DemoProject::create();
        demoProject = project != nullptr;
        if (project && !TrovaPro2DemoProject::addDali(project))
            qWarning("TrovaPro2::onFileStartupReady: the demo's DALI part could not be made");
        // A configuration for the stand-alone views, on the demo interface.
        if (project)
            TrovaPro2DemoProject::addStandAloneConfiguration(project, QString::number(kDemoSerial));
    }
    if (!project)
        project = makeEmptyProject();
    openProject(project);
    QTrovaPro2MainWindow *window = g_trovaEngineWindow.load();
    // The demo's scene loops; the window's flag is the demo's alone, every
    // other project (and any opened or made after it) ends its scenes.
    if (window)
        window->setLoopEnabled(demoProject);
    // An imported show is a project without a file yet, to be saved (under
    // a new name): quitting asks.
    if (window && importedShow)
        window->setWindowModified(true);
    ready = true;
    // A quit asked for while the file was read: the window's own road, now
    // that the project is open (an imported show is offered for saving).
    if (QKvlBusyQuit::take() && window)
        QTimer::singleShot(0, window, [window] { window->askToQuit(true); });
}

void TrovaPro2::openProject(CTrovaPro2Project *project)
{
    setEngineProject(nullptr);
    HardwareOutputManager *manager = g_trovaEngineOutput.load();
    frameSource = std::make_unique<TrovaPro2FrameSource>(project);
    if (manager)
        manager->setFrameSource(frameSource.get());
    // The configured nodes receive every universe of the project now open;
    // the devices of its stand-alone configuration take the output.
    if (outputHost) {
        {
            // The tick's sending reads the views being replaced.
            QTimerLocker lock(QStringLiteral("TrovaPro2::openProject"));
            QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
            outputHost->setConfiguration(standAlone ? standAlone->currentConfig() : nullptr);
            outputHost->setNodeUniverses(CShow::getNumberOfUniverses());
        }
        if (manager && hardwareStarted)
            manager->updateOutputs(nullptr);
    }
    // The visualizer follows the project now open.
    TrovaPro2VisualizerLink::publishFixtures(project);
    TrovaPro2VisualizerLink::publishPositions(project);
    setEngineProject(project);
}

bool TrovaPro2::startPendingProcess()
{
    if (pendingProcess.isEmpty())
        return false;
    const QString path = pendingProcess;
    pendingProcess.clear();
    return QProcess::startDetached(path, QStringList());
}

QList<QColor> TrovaPro2::colorPalette()
{
    static const QList<QColor> palette = {
        QColor(Qt::white),     QColor(0xA2E742), QColor(0x3BE578), QColor(0x2BE0E7), QColor(0x8B4CEA),
        QColor(0xE34DE3),      QColor(0xF8194B), QColor(0xFF9633), QColor(0xFFE710), QColor(0x83BC34),
        QColor(0x31AF5F),      QColor(0x17B0D5), QColor(0x6211B2), QColor(0xB518B5), QColor(0xCB1E44),
        QColor(0xF17500),      QColor(0xDDB326)};
    return palette;
}

QColor TrovaPro2::paletteColor(int index)
{
    const QList<QColor> palette = colorPalette();
    const int n = palette.size();
    return palette.at(((index % n) + n) % n);
}

bool TrovaPro2::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen) {
        startupPath = static_cast<QFileOpenEvent *>(e)->file();
        if (ready)
            QTimer::singleShot(10, this, [this] { onFileStartupReady(); });
    }
    return QKvlApplication::event(e);
}

bool TrovaPro2::notify(QObject *receiver, QEvent *e)
{
    try {
        return QKvlApplication::notify(receiver, e);
    } catch (const std::exception &ex) {
        qWarning() << "Exception :" << ex.what();
    } catch (...) {
        qWarning() << "Exception ";
    }
    return false;
}

void TrovaPro2::setCoreLimits()
{
    CShow::maxUniverse = kMaxUniverses;
    CFixtureBeam::setImageSize(kBeamPictureSize);
    CFXLPictureCache::setIconSize(kBeamPictureSize);
}

void TrovaPro2::shutDown(QKvlTimer &timer, QWidget *mainWindow)
{
    // No tick runs after this: what the engine holds may go.
    timer.stop();
    g_trovaEngineOutput.store(nullptr);
    qInfo("Shut-down: engine stopped");
    // The DALI sender ends before the library it sends through.
    delete daliCommandManager();
    // The undo commands' refresh no longer reaches the manager that goes.
    ISAOutputRefresh::setCurrent(nullptr);
    HardwareOutputManager::deleteInstance();
    ferrolink::sim::unplugAll();
    g_trovaDemoDevice.reset();
    g_trovaDemoDaliDevice.reset();
    qInfo("Shut-down: devices closed");
    // The remote app's link ends (its threads joined, its connections
    // closed) before the stand-alone devices it describes go.
    QTrovaPro2RemoteManager::destroyInstance();
    // Each only when it exists (delete of null does nothing).
    delete QtKvlRecorderManager::instance();
    delete CLedPixelProfileManager::instance();
    delete QtKvlRDMManager::instance();
    delete QtKvlStandAloneManager::instance();
    qInfo("Shut-down: managers deleted");
    if (QDialogDebugInfo *overlay = QDialogDebugInfo::current()) {
        QDialogDebugInfo::setCurrent(nullptr);
        delete overlay;
    }
    delete QDialogPerformanceInfo::instance();
    qInfo("Shut-down: timing dialogs closed");
    if (TrovaPro2 *app = instance()) {
        if (app->startPendingProcess())
            qInfo("Shut-down: queued process started");
        app->frameSource.reset();
    }
    g_trovaEngineWindow.store(nullptr);
    g_trovaEngineProject.store(nullptr);
    delete mainWindow;
    // Without a main window (or should it have kept them), the same order.
    clearUndoStack();
    CShow::destroyCurrent();
    qInfo("Shut-down: project released");
}
