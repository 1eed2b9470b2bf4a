// The full engine tick on a large show: the playing demo scene advanced,
// every fixture computed and the frame sent to a simulated interface and to
// an Art-Net node on 127.0.0.1. Shows, each at 16 and 100 universes:
// - full: the demo's heads and washes, 64 a universe, a colour and a
//   position block on every beam;
// - pars: 170 RGB pars a universe, every beam lit by a colour block (the
//   pixel matrix show; above one colour strip's 10,000 cells the beams are
//   shared out between blocks);
// - sparse (one row, the former default): 1000 heads and washes over 100
//   universes.
// Reports per show the CPU of the first tick, the CPU per tick (p50, p99,
// max) and per universe frame, the tick after deleting one fixture and after
// adding it back (each edit followed by the editor's event loop, where the
// output plan is laid out: that CPU, and the handover of the project to the
// engine, are reported beside the ticks, each with its longest hold of the
// process lock (the plan is prepared off the lock, handed over under it); then the same edits with the
// editor's loop held up, so that the tick after each lays the plan out
// itself), the process lock held when another scene, one that has not
// played yet, is started during the show (the start and the editor's loop
// after it) and the tick after that, and the allocations (malloc,
// calloc, realloc in any thread) while a tick runs; then, on the full show at
// 100 universes, the timer's start lateness against its 40 ms deadlines and
// the deadlines without a tick, on a quiet core and beside a CPU hog (a
// busy-looping process of normal priority on the engine's own core); then
// the time from launching the controller to the first Art-Net frame a
// receiver sees and the CPU the demo then takes, per thread, with the device
// wizard up (and, on a display, the first-run question, as a user first
// starts it: nobody answers), beside the CPU of the engine's timer alone with
// a tick that does nothing (the least the running engine can take on the
// machine). Run the launch rows under Xvfb with a window manager (openbox)
// to measure what a user's display costs; BENCH_TROVAPRO2 names another
// controller program to launch (a Debug build's, say).
//
// "gui" (run alone, never by default) plays the pars show at 100 universes
// with the 2D plan and the DMX levels monitor refreshed on the GUI thread
// at every tick, as the controller's window does: the timer's start
// lateness and the deadlines without a tick beside them, the longest hold
// of the process lock by the GUI thread (and its label) and the CPU of the
// GUI thread and of the whole process. "gui-stopped" does the same with
// the show's scene stopped (the engine ticks, nothing changes).
//
// Run: bench_enginetick [ticks] [jitter ticks] [launches] [show]   (Release
// build; pin it, e.g. taskset -c 3, to compare runs). show, e.g. "pars:16",
// runs that show's tick rows alone (for a profiler's count of one show);
// "jitter" runs the timer rows alone, "launch" the launch rows alone, "gui"
// the timer rows beside the live views.

#include "BenchAllocations.h"
#include "BenchController.h"
#include "BenchStats.h"
#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtures.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "Ferrolink.h"
#include "FrlkSim.h"
#include "HardwareOutputManager.h"
#include "MmSystemTimer.h"
#include "QDialogLevelsGrid.h"
#include "QKvlTimer.h"
#include "QProcessLockWatch.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtFXL.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "ShowFrameSource.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2OutputHost.h"
#include "QView2DPlanHost.h"
#include "QView2DWidgetTrovaPro2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One show of the benchmark.
struct BenchTickShow
{
    const char *name;
    int universes;
    int fixtures;
    bool pars;
};

// The show, a simulated interface carrying every universe and a loopback
// Art-Net node receiving every universe, as the controller sets them up.
struct BenchTickRig
{
    QUdpSocket sink;
    QTemporaryDir dir;
    std::unique_ptr<TrovaPro2OutputHost> host;
    std::unique_ptr<ShowFrameSource> frame;
    std::shared_ptr<ferrolink::sim::SimDevice> device;
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    bool ready = false;
    // CPU of handing the project to the engine (its output plan is laid
    // out there, before the first tick).
    double firstPlanUs = 0.0;
    // The longest hold of the process lock in it.
    double firstPlanHoldUs = 0.0;

    explicit BenchTickRig(const BenchTickShow &show)
    {
        const int universes = show.universes;
        sink.bind(QHostAddress(QHostAddress::LocalHost), 0);
        sink.setReadBufferSize(4096);
        Frlk_Ferrolink::destroyInstance();
        Frlk_NetworkSettings net;
        net.bindAddress = "127.0.0.1";
        net.artNetListenPort = 0;
        net.artNetDestinationPort = sink.localPort();
        net.artNetPollAddresses = {"127.0.0.1"};
        net.artNetPollIntervalMs = 0;
        net.artNetPollTimeoutMs = 100;
        net.sacnListenPort = 0;
        net.settingsFile = dir.filePath(QStringLiteral("ferrolink.conf")).toStdString();
        libFrw().setNetworkSettings(net);
        libFrw().setBusTypeEnabled(Frlk_BT_Sacn, false);

        ferrolink::sim::SimDeviceConfig config;
        config.bus = Frlk_BT_KvlUsb;
        config.serial = 777;
        config.dmxUniverseCount = universes;
        device = ferrolink::sim::plug(config);

        host = std::make_unique<TrovaPro2OutputHost>();
        host->setInterface(QStringLiteral("777"), universes);
        host->setArtNetNode(TrovaPro2OutputHost::parseNode(QStringLiteral("127.0.0.1"), sink.localPort()), universes);

        window = new QTrovaPro2MainWindow;
        window->setLoopEnabled(true);
        TrovaPro2DemoProject::Layout layout;
        layout.universes = universes;
        layout.fixtures = show.fixtures;
        layout.rgbPars = show.pars;
        project = TrovaPro2DemoProject::create(layout);
        if (!project)
            return;
        frame = std::make_unique<ShowFrameSource>(project, 0);

        HardwareOutputManager *m = HardwareOutputManager::instance();
        m->setSettingsPath(dir.filePath(QStringLiteral("global.ini")));
        m->setCredentialKeyPath(dir.filePath(QStringLiteral("device.key")));
        m->setRoutingSettleTime(0);
        m->setHost(host.get());
        m->setFrameSource(frame.get());
        m->init();
        if (!libFrw().enumerateAssyncStart(1, false, false) || !libFrw().enumerateAssyncWaitFor())
            return;
        m->onEndEnumeration();
        m->updateOutputs(nullptr);
        TrovaPro2::setEngineWindow(window);
        QProcessLockWatch::reset();
        const double planStart = BenchStats::threadCpuUs();
        TrovaPro2::setEngineProject(project);
        firstPlanUs = BenchStats::threadCpuUs() - planStart;
        firstPlanHoldUs = double(QProcessLockWatch::longestGuiHoldNs()) / 1000.0;
        TrovaPro2::setEngineOutput(m);
        ready = m->outputTargetMap().size() >= 2 * universes;
    }
    ~BenchTickRig()
    {
        TrovaPro2::setEngineOutput(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        TrovaPro2::setEngineWindow(nullptr);
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete window; // releases the project
    }
};

// One tick on this thread under the process lock, as the timer runs it:
// its CPU in microseconds and the allocations made meanwhile.
double benchTickOnce(unsigned long long *allocations = nullptr)
{
    QTimerLocker lock(QStringLiteral("bench tick"));
    const unsigned long long before = BenchAllocations::count.load();
    BenchAllocations::counting = true;
    const double start = BenchStats::threadCpuUs();
    TrovaPro2::processTask();
    const double used = BenchStats::threadCpuUs() - start;
    BenchAllocations::counting = false;
    if (allocations)
        *allocations = BenchAllocations::count.load() - before;
    return used;
}

// The editor back in its event loop after an edit, before the next tick
// (the output plan is laid out there): its CPU in microseconds, and the
// longest hold of the process lock in it (the plan's handover).
double benchTickEditorLoop(double *longestHoldUs = nullptr)
{
    QProcessLockWatch::reset();
    const double start = BenchStats::threadCpuUs();
    QCoreApplication::sendPostedEvents();
    const double used = BenchStats::threadCpuUs() - start;
    if (longestHoldUs)
        *longestHoldUs = double(QProcessLockWatch::longestGuiHoldNs()) / 1000.0;
    return used;
}

void benchTickCpu(const BenchTickShow &show, int ticks)
{
    BenchTickRig rig(show);
    if (!rig.ready) {
        std::printf("%-6s %3d universes: the outputs could not be set up\n", show.name, show.universes);
        return;
    }
    const double first = benchTickOnce();
    std::vector<double> cpu;
    std::vector<double> allocations;
    cpu.reserve(size_t(ticks));
    allocations.reserve(size_t(ticks));
    // The first ticks fill caches and buffers; the simulated interface's
    // frame log takes its buffers again from the records cleared every 50
    // ticks, so measuring starts after the first clearing has filled it.
    constexpr int warmUp = 60;
    for (int i = 0; i < ticks + warmUp; ++i) {
        unsigned long long made = 0;
        const double used = benchTickOnce(&made);
        if (i >= warmUp) {
            cpu.push_back(used);
            allocations.push_back(double(made));
        }
        if (i % 50 == 0)
            rig.device->clearRecords();
    }
    // An edit during the show: the last fixture deleted, then one of its
    // profile patched at its address again; then the same two edits with
    // the editor's loop held up until the tick after each (the tick lays
    // the output plan out itself).
    double afterDelete = -1.0;
    double afterAdd = -1.0;
    double deleteLoop = 0.0;
    double addLoop = 0.0;
    double deleteHold = 0.0;
    double addHold = 0.0;
    double layingDelete = -1.0;
    double layingAdd = -1.0;
    CFixtures *fixtures = rig.project->getFixtures();
    if (fixtures->count() > 0) {
        CFixture *last = fixtures->at(fixtures->count() - 1);
        CFXLFixture *profile = last->getFXLFixture();
        const CDmxAddr at(*last->getAddress());
        auto deleteLast = [&] {
            QTimerLocker lock(QStringLiteral("bench delete"));
            rig.project->DeleteFixtures({fixtures->at(fixtures->count() - 1)});
        };
        auto addOne = [&] {
            QTimerLocker lock(QStringLiteral("bench add"));
            auto *added = new CTrovaPro2DmxFixture(profile);
            added->setAddress(&at);
            rig.project->AddFixture(added);
        };
        deleteLast();
        deleteLoop = benchTickEditorLoop(&deleteHold);
        afterDelete = benchTickOnce();
        addOne();
        addLoop = benchTickEditorLoop(&addHold);
        afterAdd = benchTickOnce();
        deleteLast();
        layingDelete = benchTickOnce();
        benchTickEditorLoop();
        addOne();
        layingAdd = benchTickOnce();
        benchTickEditorLoop();
    }
    // Another scene started during the show, one that has not played yet
    // (a copy of the demo's, its tables computed): its first records are
    // made without the lock, as the window's play button does, then the
    // start holds the process lock, and the editor's loop after it its
    // longest hold (the two parts measured apart).
    double startHold = -1.0;
    double startAhead = -1.0;
    // Its holds of the process lock: the first (the state and the plan's
    // layouts copied) and the second (the preparation marked done).
    double startAheadHold = 0.0;
    double startAheadSecondHold = 0.0;
    double afterStart = -1.0;
    // Allocations of the tick after the start and of the 20 after it.
    unsigned long long allocationsAtStart = 0;
    unsigned long long allocationsAfterStart = 0;
    if (CTLScenario *demo = TrovaPro2DemoProject::demoScene(rig.project)) {
        CTLScenario *second = nullptr;
        {
            QTimerLocker lock(QStringLiteral("bench copy"));
            second = new CTLScenario(*demo);
            second->setName(QStringLiteral("Second"));
            rig.project->addSceneToArea(demo->area(), second, -1);
        }
        const QDeadlineTimer ready(20000);
        for (int t = 0; t < second->timeLineCount(); ++t) {
            for (CTimeLineBlock *generic : second->timeLine(t)->blocks()) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
                auto *rack = block ? dynamic_cast<CBlockRackWithEffect *>(block->rack()) : nullptr;
                while (rack && rack->effect() && !rack->effect()->isComputed() && !ready.hasExpired())
                    QThread::msleep(5);
            }
        }
        for (int i = 0; i < 5; ++i)
            benchTickOnce();
        {
            QProcessLockWatch::reset();
            const double start = BenchStats::threadCpuUs();
            rig.project->prepareSceneStart(second, true);
            startAhead = BenchStats::threadCpuUs() - start;
            // Two holds: the longest and the rest, told apart by the label.
            const double longest = double(QProcessLockWatch::longestGuiHoldNs()) / 1000.0;
            const double rest = double(QProcessLockWatch::totalGuiHoldNs()) / 1000.0 - longest;
            const bool firstLongest = !QProcessLockWatch::longestGuiHoldLabel().endsWith(QLatin1String(" done"));
            startAheadHold = firstLongest ? longest : rest;
            startAheadSecondHold = firstLongest ? rest : longest;
        }
        {
            QTimerLocker lock(QStringLiteral("bench start"));
            const double start = BenchStats::threadCpuUs();
            rig.project->stopScene(demo);
            rig.project->startScene(second);
            startHold = BenchStats::threadCpuUs() - start;
        }
        {
            // The editor's loop after the start frees what the start let
            // go without the lock: what it holds the lock for counts.
            double loopHold = 0.0;
            benchTickEditorLoop(&loopHold);
            startHold += loopHold;
        }
        // The simulated interface's log takes its buffers again, as in the
        // show's ticks above.
        rig.device->clearRecords();
        afterStart = benchTickOnce(&allocationsAtStart);
        for (int i = 0; i < 20; ++i) {
            unsigned long long made = 0;
            benchTickOnce(&made);
            allocationsAfterStart += made;
        }
    }
    const double p50 = BenchStats::percentile(cpu, 0.50);
    const double p99 = BenchStats::percentile(cpu, 0.99);
    const double max = *std::max_element(cpu.begin(), cpu.end());
    double allocationSum = 0.0;
    for (double a : allocations)
        allocationSum += a;
    std::printf("%-6s %3d universes, %5d fixtures, %zu ticks: per universe frame p50 %.1f us, p99 %.1f us"
                " (tick p50 %.0f us, p99 %.0f us, max %.0f us); first tick %.2f ms, after a delete %.2f ms,"
                " after an add %.2f ms, laying the plan out itself after a delete %.2f ms, after an add %.2f ms"
                " (off the tick: engine handover %.2f ms, lock held %.2f ms, editor after the delete %.2f ms, after the add %.2f ms,"
                " its longest hold of the process lock %.2f ms, %.2f ms);"
                " another scene started: lock held %.2f ms, made ahead off the lock %.2f ms (its holds of the lock %.2f ms and %.2f ms), tick after %.2f ms"
                " (allocations %llu, in the 20 after it %llu);"
                " allocations a tick: mean %.1f, p99 %.0f\n",
                show.name, show.universes, show.fixtures, cpu.size(), p50 / show.universes, p99 / show.universes,
                p50, p99, max, first / 1000.0, afterDelete / 1000.0, afterAdd / 1000.0, layingDelete / 1000.0,
                layingAdd / 1000.0, rig.firstPlanUs / 1000.0, rig.firstPlanHoldUs / 1000.0, deleteLoop / 1000.0, addLoop / 1000.0,
                deleteHold / 1000.0, addHold / 1000.0,
                startHold / 1000.0, startAhead / 1000.0, startAheadHold / 1000.0, startAheadSecondHold / 1000.0,
                afterStart / 1000.0, allocationsAtStart,
                allocationsAfterStart,
                allocationSum / double(allocations.size()), BenchStats::percentile(allocations, 0.99));
    std::fflush(stdout);
}

std::atomic<int> gBenchTickCount{0};
std::vector<qint64> gBenchTickStarts;
// Each tick's wall time in microseconds (the rows beside the live views).
std::vector<qint64> gBenchTickWalls;
std::atomic<bool> gBenchTickRealTime{false};
std::atomic<unsigned> gBenchTickSliceUs{0};
// The core the engine worker is moved to at its first tick; -1: left as is.
std::atomic<int> gBenchTickCore{-1};

// The first core this process may run on.
int benchTickFirstCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 0;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set))
            return c;
    }
    return 0;
}

// Keeps core busy until the parent (the bench) is gone: the hog's loop,
// run by the bench's own program started with "--hog core".
[[noreturn]] void benchTickHogLoop(int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof(set), &set);
    const pid_t parent = getppid();
    volatile unsigned long spin = 0;
    for (;;) {
        ++spin;
        if ((spin & 0xffffff) == 0 && getppid() != parent)
            _exit(0); // the bench died
    }
}

// A process of normal priority that keeps one core busy until it is
// destroyed: another program's work beside the engine. It is a program of
// its own (spawned, not forked): a forked copy would share the bench's
// memory copy-on-write, and the engine's first tick would then pay for a
// copy of every page it writes (some 4,000 faults, about 100 ms).
class BenchTickHog
{
public:
    explicit BenchTickHog(int core)
    {
        const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
        const QByteArray coreArg = QByteArray::number(core);
        char hogArg[] = "--hog";
        char *const args[] = {const_cast<char *>(program.constData()), hogArg, const_cast<char *>(coreArg.constData()),
                              nullptr};
        if (posix_spawn(&m_pid, program.constData(), nullptr, nullptr, args, environ) != 0)
            m_pid = -1;
    }
    ~BenchTickHog()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
private:
    pid_t m_pid = -1;
};

void benchTickTimed()
{
    const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    const int n = gBenchTickCount.fetch_add(1);
    if (n < int(gBenchTickStarts.size()))
        gBenchTickStarts[size_t(n)] = now;
    if (n == 0 && gBenchTickCore.load() >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(gBenchTickCore.load(), &set);
        pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
    }
    // As the controller's timer runs it (its worker is real-time when the
    // system allows).
    TrovaPro2::processTask();
    if (n < int(gBenchTickWalls.size()))
        gBenchTickWalls[size_t(n)] = std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count()
                                     - now;
    if (n == 0) {
        gBenchTickRealTime = MmSystemTimer::isThreadRealTime();
        gBenchTickSliceUs = MmSystemTimer::threadSliceUs();
    }
}

// hog: a CPU hog runs on the engine worker's core meanwhile.
void benchTickJitter(const BenchTickShow &show, int ticks, bool hog)
{
    const int universes = show.universes;
    BenchTickRig rig(show);
    if (!rig.ready)
        return;
    gBenchTickStarts.assign(size_t(ticks), 0);
    gBenchTickCount = 0;
    const int core = benchTickFirstCore();
    gBenchTickCore = hog ? core : -1;
    {
        std::unique_ptr<BenchTickHog> busy;
        if (hog)
            busy = std::make_unique<BenchTickHog>(core);
        QKvlTimer timer(&benchTickTimed, 0);
        // The GUI thread waits in its event loop as the controller's does
        // (spinning on processEvents would be one more busy thread on the
        // engine's core).
        QElapsedTimer wait;
        wait.start();
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (gBenchTickCount.load() >= ticks || wait.elapsed() >= qint64(ticks) * 80 + 5000)
                loop.quit();
        });
        check.start(100);
        loop.exec();
        timer.stop();
    }
    const int got = std::min(gBenchTickCount.load(), ticks);
    if (got < 3) {
        std::printf("jitter: too few ticks\n");
        return;
    }
    // The timer's deadlines lie on a 40 ms grid whose phase the bench does
    // not see, and an expiry that comes while a tick still runs is dropped.
    // Each start is taken modulo the period from the first tick's; the
    // grid's phase is the one, among those, after which the ticks start
    // soonest on average, and each tick's lateness is its distance after
    // that phase. Counting by index instead would charge
    // every tick after a dropped one 40 ms, and anchoring on the first tick
    // would charge every tick with the first one's own lateness.
    constexpr qint64 period = 40000;
    std::vector<qint64> phases;
    const qint64 first = gBenchTickStarts[0];
    for (int i = 0; i < got; ++i)
        phases.push_back((gBenchTickStarts[size_t(i)] - first) % period);
    std::vector<double> late;
    double bestSum = -1.0;
    for (qint64 anchor : phases) {
        std::vector<double> candidate;
        double sum = 0.0;
        for (qint64 phase : phases) {
            candidate.push_back(double(((phase - anchor) % period + period) % period) / 1000.0);
            sum += candidate.back();
        }
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            late = candidate;
        }
    }
    const qint64 span = gBenchTickStarts[size_t(got - 1)] - first;
    const qint64 deadlines = (span + period / 2) / period + 1;
    std::printf("%3d universes, %s: timer jitter over %d ticks (lateness against the deadline grid)"
                " p50 %.3f ms, p99 %.3f ms, max %.3f ms; %lld deadlines without a tick; engine %s\n",
                universes, hog ? qPrintable(QStringLiteral("a CPU hog on its core %1").arg(core)) : "quiet", got, BenchStats::percentile(late, 0.5), BenchStats::percentile(late, 0.99),
                *std::max_element(late.begin(), late.end()), static_cast<long long>(deadlines - got),
                gBenchTickRealTime.load()
                    ? "real-time"
                    : qPrintable(QStringLiteral("not real-time, time slice %1 ms")
                                     .arg(double(gBenchTickSliceUs.load()) / 1000.0, 0, 'f', 2)));
}

// The live views of the window beside the engine: the 2D plan (every
// fixture on it, the canvas shown) and the DMX levels monitor, refreshed
// by the window's periodic update on the GUI thread.
void benchTickJitterGui(const BenchTickShow &show, int ticks, bool playing)
{
    BenchTickRig rig(show);
    if (!rig.ready)
        return;
    if (!playing) {
        QTimerLocker lock(QStringLiteral("bench stop"));
        rig.project->StopAllScenes();
    }
    CFixtureBeam::setImageSize(TrovaPro2::kBeamPictureSize);
    QView2DWidgetTrovaPro2 canvas;
    canvas.resize(1280, 900);
    QView2DPlanHost plan(&canvas);
    plan.rebuild(rig.project);
    canvas.show();
    canvas.fitToView();
    QDialogLevelsGrid levels(nullptr, 0);
    levels.show();
    QObject::connect(rig.window, &QTrovaPro2MainWindow::periodicUpdate, &canvas, [&plan] { plan.periodicUpdate(); });
    QObject::connect(rig.window, &QTrovaPro2MainWindow::periodicUpdate, &levels, &QDialogLevelsGrid::onPeriodicUpdate);
    QCoreApplication::processEvents();
    // The engine's copy of what the views draw, as its tick makes it.
    std::vector<double> copies;
    for (int i = 0; i < 20; ++i) {
        QTimerLocker lock(QStringLiteral("bench live copy"));
        const double start = BenchStats::threadCpuUs();
        rig.project->publishLiveSnapshot();
        copies.push_back(BenchStats::threadCpuUs() - start);
    }
    std::printf("%s:%d: the tick's copy for the live views p50 %.3f ms, max %.3f ms (%d fixtures)\n", show.name,
                show.universes, BenchStats::percentile(copies, 0.5) / 1000.0,
                *std::max_element(copies.begin(), copies.end()) / 1000.0, rig.project->getNumberOfFixtures());
    gBenchTickStarts.assign(size_t(ticks), 0);
    gBenchTickWalls.assign(size_t(ticks), 0);
    gBenchTickCount = 0;
    gBenchTickCore = -1;
    QProcessLockWatch::reset();
    const quint64 refreshesBefore = rig.window->periodicUpdateCount();
    const double guiStart = BenchStats::threadCpuUs();
    const double processStart = BenchStats::processCpuUs();
    QElapsedTimer wall;
    wall.start();
    {
        QKvlTimer timer(&benchTickTimed, 0);
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (gBenchTickCount.load() >= ticks || wall.elapsed() >= qint64(ticks) * 80 + 5000)
                loop.quit();
        });
        check.start(100);
        loop.exec();
        timer.stop();
    }
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double guiCpu = (BenchStats::threadCpuUs() - guiStart) / 1e6;
    const double processCpu = (BenchStats::processCpuUs() - processStart) / 1e6;
    const int got = std::min(gBenchTickCount.load(), ticks);
    if (got < 3) {
        std::printf("gui: too few ticks\n");
        return;
    }
    constexpr qint64 period = 40000;
    std::vector<qint64> phases;
    const qint64 first = gBenchTickStarts[0];
    for (int i = 0; i < got; ++i)
        phases.push_back((gBenchTickStarts[size_t(i)] - first) % period);
    std::vector<double> late;
    double bestSum = -1.0;
    for (qint64 anchor : phases) {
        std::vector<double> candidate;
        double sum = 0.0;
        for (qint64 phase : phases) {
            candidate.push_back(double(((phase - anchor) % period + period) % period) / 1000.0);
            sum += candidate.back();
        }
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            late = candidate;
        }
    }
    const qint64 span = gBenchTickStarts[size_t(got - 1)] - first;
    const qint64 deadlines = (span + period / 2) / period + 1;
    std::vector<double> walls;
    QString longTicks;
    for (int i = 0; i < got; ++i) {
        walls.push_back(double(gBenchTickWalls[size_t(i)]) / 1000.0);
        if (walls.back() >= 40.0)
            longTicks += QStringLiteral(" #%1 (%2 ms)").arg(i).arg(walls.back(), 0, 'f', 1);
    }
    gBenchTickWalls.clear();
    std::printf("%s:%d tick wall time p50 %.3f ms, p99 %.3f ms, max %.3f ms; ticks of 40 ms or more:%s\n",
                show.name, show.universes, BenchStats::percentile(walls, 0.5), BenchStats::percentile(walls, 0.99),
                *std::max_element(walls.begin(), walls.end()), longTicks.isEmpty() ? " none" : qPrintable(longTicks));
    std::printf("%s:%d%s with the plan and the levels monitor: %d ticks, tick start p50 %.3f ms, p99 %.3f ms,"
                " max %.3f ms; %lld deadlines without a tick; %llu view refreshes; GUI's longest lock hold"
                " %.3f ms (%s) over %llu holds; GUI thread CPU %.1f %%, process %.1f %% of a core\n",
                show.name, show.universes, playing ? "" : " stopped", got, BenchStats::percentile(late, 0.5), BenchStats::percentile(late, 0.99),
                *std::max_element(late.begin(), late.end()), static_cast<long long>(deadlines - got),
                static_cast<unsigned long long>(rig.window->periodicUpdateCount() - refreshesBefore),
                double(QProcessLockWatch::longestGuiHoldNs()) / 1e6, qPrintable(QProcessLockWatch::longestGuiHoldLabel()),
                static_cast<unsigned long long>(QProcessLockWatch::guiHolds()), 100.0 * guiCpu / seconds,
                100.0 * processCpu / seconds);
    std::fflush(stdout);
    plan.rebuild(nullptr);
}

void benchTickEmptyHandler()
{
}

// The engine's timer chain alone (the timer thread waking the worker every
// 40 ms) with nothing to do at its tick: the least CPU the controller can
// take while its engine runs, on this machine.
void benchTickTimerFloor()
{
    constexpr int windowMs = 5000;
    const qint64 pid = QCoreApplication::applicationPid();
    QKvlTimer timer(&benchTickEmptyHandler, 0);
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    const double before = benchProcessCpuSeconds(pid);
    const QMap<QString, double> threadsBefore = benchThreadCpuSeconds(pid);
    QElapsedTimer window;
    window.start();
    QTimer::singleShot(windowMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double after = benchProcessCpuSeconds(pid);
    const QMap<QString, double> threadsAfter = benchThreadCpuSeconds(pid);
    const double seconds = double(window.elapsed()) / 1000.0;
    timer.stop();
    if (before < 0 || after < 0 || seconds <= 0)
        return;
    QMap<QString, double> shares;
    for (auto t = threadsAfter.begin(); t != threadsAfter.end(); ++t)
        shares.insert(t.key(), 100.0 * (t.value() - threadsBefore.value(t.key())) / seconds);
    std::printf("the engine's timer with an empty tick (%d s, this process): CPU %.2f %% of a core;%s\n",
                windowMs / 1000, 100.0 * (after - before) / seconds, qPrintable(benchThreadShares(shares)));
}

// False when a launch saw no frame within its 20 s (the program then exits
// with 1: a controller that sends nothing is a failure, not a figure).
bool benchTickLaunch(int launches)
{
    // After its first frame the demo plays on its own: the CPU it takes
    // over this window, with no visualizer attached and the device wizard
    // up, is its idle cost.
    constexpr int idleWindowMs = 10000;
    // What the start-up still lays out and paints once the wizard is up.
    constexpr int settleMs = 3000;
    const QByteArray wizardLine = "the device wizard is shown";
    std::vector<double> idle;
    QMap<QString, std::vector<double>> idleThreads;
    // Under a display (xvfb-run) the controller draws on it, else offscreen.
    const QString platform =
        qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb");
    const QString program = qEnvironmentVariableIsEmpty("BENCH_TROVAPRO2")
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/TrovaPro2")
                                : qEnvironmentVariable("BENCH_TROVAPRO2");
    int withoutWizard = 0;
    std::vector<double> firsts;
    for (int i = 0; i < launches; ++i) {
        QTemporaryDir home;
        QUdpSocket artNet;
        artNet.bind(QHostAddress(QHostAddress::LocalHost), 0);
        const QProcessEnvironment env = benchControllerEnvironment(home, artNet.localPort(), platform);
        QProcess controller;
        controller.setProcessEnvironment(env);
        controller.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        controller.start(program, {QStringLiteral("--demo")});
        double seen = -1.0;
        while (clock.elapsed() < 20000 && seen < 0) {
            if (!artNet.waitForReadyRead(5))
                continue;
            while (artNet.hasPendingDatagrams()) {
                QByteArray d(int(artNet.pendingDatagramSize()), '\0');
                artNet.readDatagram(d.data(), d.size());
                if (d.size() > 10 && d.startsWith(QByteArray("Art-Net\0", 8)) && quint8(d.at(9)) == 0x50) {
                    seen = double(clock.nsecsElapsed()) / 1e9;
                    break;
                }
            }
        }
        // The window starts once the wizard has been up for a while (the
        // start-up's last layouts and paintings done; what the program said
        // is read and dropped).
        QByteArray said;
        while (seen >= 0 && !said.contains(wizardLine) && clock.elapsed() < 30000
               && controller.state() != QProcess::NotRunning) {
            controller.waitForReadyRead(100);
            said += controller.readAll();
        }
        if (seen >= 0 && !said.contains(wizardLine))
            ++withoutWizard;
        controller.waitForFinished(settleMs); // false: still playing
        if (seen >= 0) {
            const double before = benchProcessCpuSeconds(controller.processId());
            const QMap<QString, double> threadsBefore = benchThreadCpuSeconds(controller.processId());
            QElapsedTimer window;
            window.start();
            controller.waitForFinished(idleWindowMs); // false: still playing, as it should
            const double after = benchProcessCpuSeconds(controller.processId());
            const QMap<QString, double> threadsAfter = benchThreadCpuSeconds(controller.processId());
            const double seconds = double(window.elapsed()) / 1000.0;
            if (before >= 0 && after >= 0)
                idle.push_back(100.0 * (after - before) / seconds);
            for (auto t = threadsAfter.begin(); t != threadsAfter.end(); ++t)
                idleThreads[t.key()].push_back(100.0 * (t.value() - threadsBefore.value(t.key())) / seconds);
        }
        controller.terminate();
        controller.waitForFinished(20000);
        if (seen >= 0)
            firsts.push_back(seen);
    }
    const int missed = launches - int(firsts.size());
    if (firsts.empty()) {
        std::printf("launch: no frame seen (is %s built?)\n", qPrintable(program));
        return false;
    }
    if (missed > 0)
        std::printf("launch: %d of %d launches saw no frame within 20 s\n", missed, launches);
    if (withoutWizard > 0)
        std::printf("launch: %d launches did not show the device wizard within 30 s\n", withoutWizard);
    std::printf("launch to first Art-Net frame over %zu launches (%s): min %.3f s, median %.3f s, max %.3f s\n",
                firsts.size(), qPrintable(platform), *std::min_element(firsts.begin(), firsts.end()),
                BenchStats::percentile(firsts, 0.5), *std::max_element(firsts.begin(), firsts.end()));
    if (!idle.empty()) {
        std::printf("the demo playing afterwards with the device wizard up, no visualizer (%d s each, %s): CPU min "
                    "%.2f %%, median %.2f %%, max %.2f %% of a core\n",
                    idleWindowMs / 1000, qPrintable(QFileInfo(program).absoluteFilePath()), *std::min_element(idle.begin(), idle.end()), BenchStats::percentile(idle, 0.5),
                    *std::max_element(idle.begin(), idle.end()));
        QMap<QString, double> medians;
        for (auto t = idleThreads.begin(); t != idleThreads.end(); ++t)
            medians.insert(t.key(), BenchStats::percentile(t.value(), 0.5));
        std::printf("  per thread (median):%s\n", qPrintable(benchThreadShares(medians)));
    }
    benchTickTimerFloor();
    return missed == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--hog") == 0)
        benchTickHogLoop(atoi(argv[2]));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(50, atoi(argv[1])) : 1000;
    const int jitterTicks = argc > 2 ? std::max(10, atoi(argv[2])) : 1000;
    const int launches = argc > 3 ? std::max(0, atoi(argv[3])) : 5;
    const BenchTickShow shows[] = {
        {"full", 16, 16 * TrovaPro2DemoProject::MaxFixturesPerUniverse, false},
        {"full", 100, 100 * TrovaPro2DemoProject::MaxFixturesPerUniverse, false},
        {"pars", 16, 16 * TrovaPro2DemoProject::MaxParsPerUniverse, true},
        {"pars", 100, 100 * TrovaPro2DemoProject::MaxParsPerUniverse, true},
        {"sparse", 100, 1000, false},
    };
    const QString only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    // "save:<file>": the pars show at 100 universes written as a project
    // file, for a check of the program playing it.
    if (only.startsWith(QLatin1String("save:"))) {
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 100;
        layout.fixtures = 100 * TrovaPro2DemoProject::MaxParsPerUniverse;
        layout.rgbPars = true;
        CTrovaPro2Project *project = TrovaPro2DemoProject::create(layout);
        const bool saved = project && project->saveProjectFile(only.mid(5));
        std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(only.mid(5)));
        return saved ? 0 : 1;
    }
    for (const BenchTickShow &show : shows) {
        if (only.isEmpty() || only == QStringLiteral("%1:%2").arg(QLatin1String(show.name)).arg(show.universes))
            benchTickCpu(show, ticks);
    }
    if (only.isEmpty() || only == QLatin1String("jitter")) {
        benchTickJitter(shows[1], jitterTicks, false);
        benchTickJitter(shows[1], jitterTicks, true);
    }
    if (only == QLatin1String("gui") || only == QLatin1String("gui-stopped"))
        benchTickJitterGui(shows[3], jitterTicks, only == QLatin1String("gui"));
    if (launches > 0 && (only.isEmpty() || only == QLatin1String("launch")) && !benchTickLaunch(launches))
        return 1;
    return 0;
}
