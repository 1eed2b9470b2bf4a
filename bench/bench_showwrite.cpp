// A stand-alone controller's whole show computed and written into a
// simulated controller: 100 scene entries on four pages over 10 DMX
// universes, ten steps each (1,000 steps, 5,120 show channels a step).
// The target is under 5 s on 4 cores. BM_ComputeScenes runs the scene
// computation alone (step files into library scenes, on a pool as the
// builder runs it): its time over BM_WriteShow's is the share of the
// write spent computing steps. Both also run with twice the entries, and
// the growth is reported.
//
// Run: bench_showwrite [entries] [--benchmark_filter=...]   (Release build)

#include "BenchFerrolink.h"
#include "BenchGrowth.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASceneTask.h"
#include "CSceneOutputFile.h"
#include "CShowArchi.h"
#include "CTLScenario.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAloneShowWriter.h"
#include "UniverseBufferList.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BenchUniverses = 10;
constexpr int BenchPages = 4;
constexpr int BenchEntries = 100;
// Twice the most still fits the pages (64 entries each).
constexpr int BenchEntriesMost = 128;
constexpr int BenchStepsPerScene = 10;

// Every channel of every device universe is a show channel, in order.
class BenchLayoutWriter : public QtKvlStandAloneShowWriter
{
protected:
    // Turns the universe list into one flat run of channels. The incoming universe numbers count
    // from 0 while the sources count from 1, and the last field is the position in the run:
    // universe 1, address 5 is appended after 512 + 4 others and becomes source {false, 2, 5,
    // 516}.
    QVector<sShowChannelSource> layOutShowChannels(Frlk_TsaShow *show, const Frlk_TsaCapabilities *,
                                                   CSAControllerDevice *, const QList<int> &dmxUniverses,
                                                   const QList<int> &,
                                                   const QList<QPair<Frlk_TsaZone *, CSADevicePage *>> &) override
    {
        QVector<sShowChannelSource> sources;
        for (int u : dmxUniverses) {
            for (int a = 1; a <= 512; ++a)
                sources.append(sShowChannelSource{false, u + 1, a, uint32_t(sources.size())});
        }
        // The show's channel count has to equal the length of the returned list, since the sources
        // carry indices from 0 up to that length. Ten universes give 5,120.
        show->setChannelsCount(uint32_t(sources.size()));
        setShowChannels(sources.size(), 0);
        return sources;
    }
};

struct BenchShow
{
    // Declared first, so it is destroyed last: the directory the library was restarted on outlives
    // the other members.
    QTemporaryDir folder;
    // Not owned through this pointer: the destructor releases the show with
    // CShow::destroyCurrent().
    CShowArchi *show = nullptr;
    std::unique_ptr<QtKvlStandAloneManager> manager;
    CSAControllerDevice *controller = nullptr;
    QList<CTLScenario *> scenes;
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    QString pathUid;
    int size = 0;

    // That many entries, spread over the pages.
    explicit BenchShow(int entries)
        : size(entries)
    {
        benchRestartLibraryOnLoopback(folder.path().toStdString());
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(BenchUniverses);
        manager = std::make_unique<QtKvlStandAloneManager>();
        manager->setProject(show);
        auto *config = new CSAConfig(QStringLiteral("Config"), QColor(Qt::white), QString());
        manager->insertConfig(config, -1);
        controller = new CSAControllerDevice(config, QStringLiteral("Bench"), QString());
        controller->setDeviceType(17);
        controller->setSerial(QStringLiteral("4242"));
        for (int u = 0; u < BenchUniverses; ++u)
            controller->insertUniverse(new CSADeviceUniverse(u, 1, CSADeviceUniverse::Dmx, u), -1);
        config->insertDevice(controller, -1);
        // A fixed start value gives the same step data on each run. The generator state is passed
        // on from scene to scene, so the scenes don't repeat one another's values.
        quint32 seed = 12345;
        for (int p = 0; p < BenchPages; ++p) {
            auto *area = new CArea(show, QStringLiteral("Zone %1").arg(p + 1), QColor(255, 128, 0));
            show->addArea(area);
            auto *page = new CSADevicePage(controller, area->getName(), 64);
            controller->insertPage(page, -1);
            // Deals the entries out in strides of BenchPages: with 100 entries, page 0 takes 0, 4,
            // 8 up to 96, and each page gets 25. At 256 entries a page would hold exactly 64.
            for (int e = p; e < entries; e += BenchPages) {
                auto *scene = new CTLScenario(show, area, true);
                scene->setName(QStringLiteral("Scene %1.%2").arg(p).arg(e));
                area->addScene(scene);
                show->InsertScene(scene, -1);
                scenes.append(scene);
                auto *entry = new CSAConfigScene(scene, 0);
                page->addScene(entry, -1);
                entry->setPage(page);
                writeSteps(CSceneOutputFile(scene).filePath(), seed);
            }
        }
        // The last argument is the same number as the serial set on the controller above; change
        // both together.
        ferrolink::sim::SimDeviceConfig c = ferrolink::sim::SimStandAlone::controllerConfig(61, 51, 4242);
        // The simulated device must be plugged in before the enumeration starts, and the
        // enumeration must have finished before the path is read from the library's device.
        sim = ferrolink::sim::plug(c);
        libFrw().enumerateAssyncStart(1, false, false);
        libFrw().enumerateAssyncWaitFor();
        pathUid = QString::fromStdString(sim->libraryDevice()->getPathUid());
    }
    ~BenchShow()
    {
        // The step file paths are derived from the scenes, so the files are removed while the
        // scenes still exist. The manager, which was given the show as its project, goes before
        // the show, and the simulated controller goes last.
        for (CTLScenario *scene : qAsConst(scenes))
            CSceneOutputFile(scene).removeOutputFile();
        manager.reset();
        CShow::destroyCurrent();
        sim.reset();
        ferrolink::sim::unplugAll();
    }

    // Writes the step count, then per step its index, two fixed integers, the DMX snapshot and a
    // pixel snapshot. The order and the integer widths are the file format, so the reader of these
    // files has to agree with any change here.
    static void writeSteps(const QString &path, quint32 &seed)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        out << quint32(BenchStepsPerScene);
        UniverseBufferList dmx(512);
        dmx.resize(BenchUniverses);
        // Never resized, and written with a universe count of 0: the scenes carry no pixel data,
        // but the snapshot still has its place in the stream.
        UniverseBufferList pixels(1536);
        for (int s = 0; s < BenchStepsPerScene; ++s) {
            out << qint32(s) << qint32(5) << qint32(20);
            for (int u = 1; u <= BenchUniverses; ++u) {
                for (int a = 1; a <= 512; ++a) {
                    // Linear congruential step, wrapping modulo 2^32. The value is taken from the
                    // top byte because the low bits of such a generator repeat after short
                    // periods. From 12345 the first state is 3554416254, which gives the DMX value
                    // 211.
                    seed = seed * 1103515245u + 12345u;
                    dmx.setValue(u, a, quint8(seed >> 24));
                }
            }
            dmx.writeSnapshot(out, BenchUniverses);
            pixels.writeSnapshot(out, 0);
        }
        // QSaveFile writes to a temporary file until this call; without it the step file would
        // never appear under its path.
        file.commit();
    }
};

// Kept between benchmark runs because setting up a show is costly next to reusing one. main()
// releases it while the QCoreApplication still exists, which static destruction would not do.
std::unique_ptr<BenchShow> g_benchShow;

// The show of that many entries (one show and one simulated controller at
// a time).
BenchShow *benchShow(int entries)
{
    return BenchGrowth::setUpOfSize(g_benchShow, entries);
}

void BM_WriteShow(benchmark::State &state)
{
    // Set up ahead of the timing loop, so building the show and writing its step files is not
    // measured.
    BenchShow *bench = benchShow(int(state.range(0)));
    BenchLayoutWriter writer;
    const QMap<CSAControllerDevice *, QString> devices{{bench->controller, bench->pathUid}};
    for (auto _ : state) {
        const eStandAloneError result = writer.onWriteASync(devices, ToDeviceMemory, QString());
        // Results up to NoError count as success. SkipWithError does not leave the loop by itself,
        // hence the break.
        if (result > NoError) {
            state.SkipWithError(writer.lastResultText().toUtf8().constData());
            break;
        }
    }
}

void BM_ComputeScenes(benchmark::State &state)
{
    BenchShow *bench = benchShow(int(state.range(0)));
    QVector<sShowChannelSource> channels;
    // The same channel order as BenchLayoutWriter produces, so both benchmarks compute the same
    // 5,120 channels a step.
    for (int u = 0; u < BenchUniverses; ++u) {
        for (int a = 1; a <= 512; ++a)
            channels.append(sShowChannelSource{false, u + 1, a, uint32_t(channels.size())});
    }
    // The tasks receive pointers into this list, so it must not change while the pool is running.
    QVector<sSceneEntrySnapshot> entries;
    for (CTLScenario *scene : qAsConst(bench->scenes)) {
        sSceneEntrySnapshot entry;
        entry.name = scene->getName();
        entry.stepFile = CSceneOutputFile(scene).filePath();
        entries.append(entry);
    }
    for (auto _ : state) {
        Frlk_TsaShow show(uint32_t(BenchUniverses * 512));
        auto *zone = new Frlk_TsaZone(&show, false);
        show.addZone(zone);
        std::atomic<int> built{0};
        std::atomic<bool> dali{false};
        QMutex lock;
        std::list<std::unique_ptr<sScenePictureStream>> pictures;
        // One slot per entry, sized before any task starts; a task is given its entry's index k
        // along with the entry.
        QVector<Frlk_TsaScene *> scenes(entries.size(), nullptr);
        // Holds pointers to locals of this iteration. They stay valid for the tasks because the
        // pool is drained before the iteration ends.
        CSASceneTask::Context context;
        context.builtSceneCount = &built;
        context.show = &show;
        context.zone = zone;
        context.showLock = &lock;
        context.pictures = &pictures;
        context.channels = &channels;
        context.builtScenes = &scenes;
        context.hasDaliEvents = &dali;
        const CSASceneTask task(context);
        QThreadPool pool;
        for (int k = 0; k < entries.size(); ++k) {
            const sSceneEntrySnapshot *entry = &entries.at(k);
            QtConcurrent::run(&pool, [task, entry, k]() { return task(entry, k); });
        }
        // The built scenes may be deleted only after this wait. Slots still null are harmless to
        // qDeleteAll.
        pool.waitForDone();
        qDeleteAll(scenes);
        show.deleteAndCleanContents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the first show is built, so that paths looked up through QStandardPaths lie
    // in the test locations rather than the user's own.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    // Read after Initialize, which has by then taken the benchmark flags it knows out of argv.
    const int entries = BenchGrowth::size(argc, argv, BenchEntries, BenchEntriesMost);
    BenchGrowth::registerAtTwoSizes({{"BM_WriteShow", BM_WriteShow}, {"BM_ComputeScenes", BM_ComputeScenes}}, entries,
                                    benchmark::kMillisecond, true);
    BenchGrowth::run();
    benchmark::Shutdown();
    // The step files go with the show.
    g_benchShow.reset();
    return 0;
}
