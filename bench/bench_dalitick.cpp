// Cost to the engine tick of the DALI output when 200 DALI blocks start in
// one tick over 16 DALI buses: the output manager's walk over the frame's
// racks and the DALI ports of an open interface, the DALI control manager
// building one library action per rack and target, logging its commands
// and queuing it (HardwareOutputManager::sendDaliData, under the process
// lock as the tick runs it). The sender thread's sending, on buses that
// take a DALI line's time for each frame, is not part of the tick; the queue
// is emptied between ticks. Target: p99 under 1 ms a tick.
//
// bench_dalitick [ticks]

#include "BenchStats.h"

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CTrovaPro2Project.h"
#include "Ferrolink.h"
#include "FrlkSim.h"
#include "HardwareOutputFrameSource.h"
#include "HardwareOutputManager.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlCore.h"
#include "QtKvlGearwick.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2OutputHost.h"
#include "sDaliTarget.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kBenchDaliBuses = 16;
constexpr int kBenchDaliBlocks = 200;
constexpr int kBenchDaliGearPerBus = 4;
constexpr unsigned kBenchDaliSerial = 779;

// The frame's DALI blocks: racks of the three preset kinds the demo plays
// (On, Dimmer with its level stored, Color RGB), to a gear, a group or a
// whole bus in turn, over the 16 buses.
class BenchDaliFrame : public HardwareOutputFrameSource
{
public:
    int dmxUniverseCount() const override { return 0; }
    const quint8 *dmxUniverse(int, int &length) const override
    {
        length = 0;
        return nullptr;
    }
    int ledPixelUniverseCount() const override { return 0; }
    const quint8 *ledPixelUniverse(int, int &length) const override
    {
        length = 0;
        return nullptr;
    }
    bool relayFixtureValue(const QString &, quint8 &) const override { return false; }
    QVector<const IDaliRack *> daliRacks() const override { return racks; }

    QVector<const IDaliRack *> racks;
};

struct BenchDaliRig
{
    QTemporaryDir dir;
    std::unique_ptr<TrovaPro2OutputHost> host;
    BenchDaliFrame frame;
    std::shared_ptr<ferrolink::sim::SimDevice> device;
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    std::vector<std::unique_ptr<CBlockRackWithDALI>> racks;
    QtKvlGearwick *gearwick = nullptr;
    int commands = 0;
    bool ready = false;

    BenchDaliRig()
    {
        Frlk_Ferrolink::destroyInstance();
        Frlk_NetworkSettings net;
        net.bindAddress = "127.0.0.1";
        net.artNetListenPort = 0;
        net.sacnListenPort = 0;
        net.artNetPollIntervalMs = 0;
        net.settingsFile = dir.filePath(QStringLiteral("ferrolink.conf")).toStdString();
        libFrw().setNetworkSettings(net);
        libFrw().setBusTypeEnabled(Frlk_BT_Artnet, false);
        libFrw().setBusTypeEnabled(Frlk_BT_Sacn, false);

        ferrolink::sim::SimDeviceConfig config;
        config.bus = Frlk_BT_KvlUsb;
        config.serial = kBenchDaliSerial;
        config.interfaces = {Frlk_IT_Identity, Frlk_IT_Dali};
        config.dmxUniverseCount = 0;
        config.daliUniverseCount = kBenchDaliBuses;
        // The buses run at DALI speed, as on site: the sender thread waits
        // for its frames there while the ticks queue.
        ferrolink::sim::SimDaliBusConfig line;
        line.lineSpeed = 1;
        config.daliBuses.assign(size_t(kBenchDaliBuses), line);
        device = ferrolink::sim::plug(config);
        host = std::make_unique<TrovaPro2OutputHost>();
        host->setDaliInterface(QString::number(kBenchDaliSerial), kBenchDaliBuses);

        window = new QTrovaPro2MainWindow;
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 1;
        layout.fixtures = 2;
        project = TrovaPro2DemoProject::create(layout);
        if (!project || !TrovaPro2DemoProject::addDali(project))
            return;
        while (!project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        gearwick = new QtKvlGearwick;

        // Gear at addresses 1-4 and group 1 of every bus.
        auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
        TrovaPro2KvlCoreBuilder local;
        if (!builder)
            builder = &local;
        CFXLFixture *profile = project->getDaliFixtures().first()->getFXLFixture();
        QList<CDaliFixture *> gear;
        QList<CDaliGroup *> groups;
        for (int bus = 0; bus < kBenchDaliBuses; ++bus) {
            for (int a = 0; a < kBenchDaliGearPerBus; ++a) {
                CDaliFixture *g = builder->createDaliFixture(profile);
                const CDaliAddr at{quint16(a + 1), quint8(bus + 1)};
                g->setAddress(&at);
                g->setName(QStringLiteral("Bench %1.%2").arg(bus + 1).arg(a));
                gear << g;
            }
            auto *group = new CDaliGroup(QStringLiteral("Bench group %1").arg(bus + 1));
            group->setAddress(CDaliGroupAddr(1, quint8(bus + 1)));
            groups << group;
            project->addDaliGroup(group);
        }
        project->addDaliFixtures(gear);

        for (int i = 0; i < kBenchDaliBlocks; ++i) {
            const int bus = i % kBenchDaliBuses;
            sDaliTarget target(4, 0, bus);
            if (i % 3 == 0) {
                target = sDaliTarget(1, 0, bus);
                target.setFixture(gear.at(bus * kBenchDaliGearPerBus + (i / kBenchDaliBuses) % kBenchDaliGearPerBus));
            } else if (i % 3 == 1) {
                target = sDaliTarget(2, 0, bus);
                target.setGroup(groups.at(bus));
            }
            const int type = i % 3 == 0 ? 0 : i % 3 == 1 ? 3 : 4;
            auto rack = std::make_unique<CBlockRackWithDALI>(nullptr, type);
            rack->setTargets({target});
            if (type == 3)
                rack->action()->setParams({0, 0, 0, 100 + i % 100, 1});
            if (type == 4)
                rack->action()->setParams({1, 3, 0, 0, 255, i % 256, 40, 0, 0, 0, 0});
            commands += rack->action()->commandCount();
            frame.racks << rack.get();
            racks.push_back(std::move(rack));
        }

        HardwareOutputManager *m = HardwareOutputManager::instance();
        m->setSettingsPath(dir.filePath(QStringLiteral("global.ini")));
        m->setCredentialKeyPath(dir.filePath(QStringLiteral("device.key")));
        m->setRoutingSettleTime(0);
        m->setHost(host.get());
        m->setFrameSource(&frame);
        m->init();
        if (!libFrw().enumerateAssyncStart(1, false, false) || !libFrw().enumerateAssyncWaitFor())
            return;
        m->onEndEnumeration();
        m->updateOutputs(nullptr);
        ready = m->openedDeviceList().contains(device->libraryDevice());
    }
    ~BenchDaliRig()
    {
        delete gearwick;
        HardwareOutputManager::instance()->setFrameSource(nullptr);
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        racks.clear();
        delete window; // releases the project
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(20, atoi(argv[1])) : 500;
    BenchDaliRig rig;
    if (!rig.ready) {
        std::fprintf(stderr, "bench_dalitick: the DALI interface could not be opened\n");
        return 1;
    }
    HardwareOutputManager *m = HardwareOutputManager::instance();
    // Each tick queues 8 s of sending, so each one warns of the backlog
    // (the queue is emptied between ticks): the terminal is not measured.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::vector<double> cpu;
    std::vector<double> wall;
    int queued = 0;
    for (int t = 0; t < ticks; ++t) {
        const double cpuStart = BenchStats::threadCpuUs();
        const auto wallStart = std::chrono::steady_clock::now();
        {
            QTimerLocker lock(QStringLiteral("bench DALI tick"));
            m->sendDaliData();
        }
        const auto wallEnd = std::chrono::steady_clock::now();
        cpu.push_back(BenchStats::threadCpuUs() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::micro>(wallEnd - wallStart).count());
        queued = rig.gearwick->queuedCount();
        // The sender takes one of them at most meanwhile.
        rig.gearwick->clearQueue(true);
    }
    qInstallMessageHandler(nullptr);
    double mean = 0;
    for (double v : cpu)
        mean += v;
    mean /= double(cpu.size());
    std::printf("DALI tick: %d blocks (%d commands) over %d buses, %d actions queued a tick, %d ticks\n",
                kBenchDaliBlocks, rig.commands, kBenchDaliBuses, queued, ticks);
    std::printf("  CPU us a tick: mean %.1f, median %.1f, p99 %.1f, max %.1f\n", mean,
                BenchStats::percentile(cpu, 0.5), BenchStats::percentile(cpu, 0.99),
                BenchStats::percentile(cpu, 1.0));
    std::printf("  wall us a tick: median %.1f, p99 %.1f, max %.1f\n", BenchStats::percentile(wall, 0.5),
                BenchStats::percentile(wall, 0.99), BenchStats::percentile(wall, 1.0));
    std::fflush(stdout);
    std::printf("  target under 1000 us a tick: %s\n", BenchStats::percentile(cpu, 0.99) < 1000.0 ? "met" : "missed");
    return 0;
}
