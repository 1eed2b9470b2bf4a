// A scene of recorded steps (a DMX sequence block over every fixture), as
// the importer makes one from a show of the previous generation, computed
// tick by tick: its share of the engine tick. Shows of 2,000 and 17,000 RGB
// pars (170 a universe) and 30 steps, each fading in over 1 s and held for
// 1 s, a value for every fixture that differs from step to step. Per show
// the CPU of one tick of the scene (p50, p99, max over the ticks measured)
// with a step held and with two steps crossfading (40 % into the fade),
// the scene's time standing where it is, as the engine previews the scene
// open in the editor: the scene computed alone, what the editor's tick
// computes (the output plan's clear, the scene, the merge and the write
// into the universes), then the block's own part of that tick (each beam's
// data from the block, with its record as the scene's tick holds it). A row whose ticks are slow
// measures fewer of them (at least one, then until 5 s of CPU are spent).
//
// Then "rest": the controller (this build's, or BENCH_TROVAPRO2) opened on
// the imported 17,000-par show of the importer's benchmark (30 steps of a
// value per fixture) as a user opens it (the file named on the command
// line), nothing playing: once its first lit Art-Net frame reached a
// receiver and the start-up settled, the CPU it takes over 10 s, in all
// and per thread (the engine's is "QKvlTimerWorker"). Run it under Xvfb
// with a window manager to count the display's cost too.
//
// Run: bench_sequenceblock [ticks] [rows]   (Release build, pinned to one
// core: taskset -c 3). rows: "ticks" or "rest" alone; both by default.

#include "BenchController.h"
#include "BenchLegacyShows.h"
#include "BenchStats.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithDmxIn.h"
#include "CSceneArchi.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2Project.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaShowLoader.h"
#include "CArea.h"
#include "CFixtureBeam.h"
#include "QTimerLocker.h"
#include "TrovaPro2.h"
#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSequenceBenchSteps = 30;
// The old shows count fade and wait times in ticks of 40 ms: 1 s each.
constexpr int kSequenceBenchFadeTicks = 25;
constexpr int kSequenceBenchWaitTicks = 25;

bool sequenceBenchWrite(const QString &path, const QByteArray &text)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(legacyShowScrambled(text)) >= 0;
}

// The imported file's sequence scene in a new project, as File > Open
// makes it; null when the import failed.
CSceneArchi *sequenceBenchImport(const QString &path)
{
    CShow::destroyCurrent();
    auto *project = new CTrovaPro2Project;
    project->addArea(new CTrovaPro2Area(project, QStringLiteral("Global"), Qt::white));
    CTrovaShowLoader loader;
    if (!loader.openFile(path)) {
        std::printf("  refused: %s\n", qPrintable(loader.errorString()));
        return nullptr;
    }
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    for (int i = 0; show && i < show->getScenes().count(); ++i) {
        auto *scene = dynamic_cast<CSceneArchi *>(show->getScenes().at(i));
        if (scene && dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack()))
            return scene;
    }
    return nullptr;
}

void sequenceBenchPrint(int fixtures, const char *what, const char *part, const std::vector<double> &cpu)
{
    std::printf("%d pars, %s: %zu ticks, %s CPU per tick p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", fixtures, what,
                cpu.size(), part, BenchStats::percentile(cpu, 0.5) / 1000.0,
                BenchStats::percentile(cpu, 0.99) / 1000.0, *std::max_element(cpu.begin(), cpu.end()) / 1000.0);
    std::fflush(stdout);
}

// What the editor's tick computes for the scene it previews, in an output
// pass as the tick opens one: the plan's clear of the output and scene
// records, the scene at its time, the merge and the write.
void sequenceBenchTick(CTrovaPro2Project *project, CSceneArchi *scene)
{
    project->beginEngineTick();
    project->clearLiveAndSceneData(scene->getFixtureDatas());
    scene->compute();
    project->mergeSceneDataAndCalculateDmx(scene->getFixtureDatas());
    project->endEngineTick();
}

// One row: the scene computed alone at tick, its time kept there, outside
// an output pass; the editor's tick of the scene there; then the block's
// own part of the tick: in the same pass, for every beam in the
// scene's order, the sequence's data for the beam's fixture at that tick
// (its record taken as the scene takes it, the steps' entries remembered
// from the tick before) and its channels' bytes, the step looked up once.
void sequenceBenchRow(CTrovaPro2Project *project, CSceneArchi *scene, int fixtures, const char *what, int tick,
                      int ticks)
{
    QTimerLocker lock(QStringLiteral("sequence bench"));
    scene->setCurrentTime(KVLTime(tick));
    // The first computation makes the scene's output records.
    scene->compute();
    std::vector<double> cpu;
    double spent = 0.0;
    for (int i = 0; i < ticks && (i == 0 || spent < 5e6); ++i) {
        scene->setCurrentTime(KVLTime(tick));
        const double start = BenchStats::threadCpuUs();
        scene->compute();
        const double used = BenchStats::threadCpuUs() - start;
        cpu.push_back(used);
        spent += used;
    }
    sequenceBenchPrint(fixtures, what, "scene", cpu);

    // The first ticks lay the plan out over the scene's records.
    sequenceBenchTick(project, scene);
    sequenceBenchTick(project, scene);
    cpu.clear();
    spent = 0.0;
    for (int i = 0; i < ticks && (i == 0 || spent < 5e6); ++i) {
        scene->setCurrentTime(KVLTime(tick));
        const double start = BenchStats::threadCpuUs();
        sequenceBenchTick(project, scene);
        const double used = BenchStats::threadCpuUs() - start;
        cpu.push_back(used);
        spent += used;
    }
    sequenceBenchPrint(fixtures, what, "tick", cpu);

    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(scene->recordedDmxRack());
    const CTimeLineBlockArchi *block = rack ? rack->block() : nullptr;
    if (!block || !scene->area())
        return;
    const QList<CFixtureBeam *> &beams = scene->area()->getBeams();
    CDmxFixtureData scratch;
    unsigned sum = 0;
    cpu.clear();
    spent = 0.0;
    CFixtureDataMap &records = scene->getFixtureDatas();
    std::vector<const CDmxFixtureData *> taken(size_t(beams.size()));
    // The steps' entries kept from tick to tick, as the scene's tick keeps
    // them.
    CBlockRackWithSteps::RecordMemo memo;
    for (int i = 0; i < ticks && (i == 0 || spent < 5e6); ++i) {
        project->beginEngineTick();
        project->clearLiveAndSceneData(records);
        // The records as the scene's tick takes them (its part, not the
        // block's).
        for (int b = 0; b < beams.size(); ++b)
            taken[size_t(b)] = CDmxFixtureData::getMapEntry(records, beams.at(b)->getFixture());
        const double start = BenchStats::threadCpuUs();
        const CBlockRackWithSteps::StepFade fade = rack->stepFadeAt(CTimeLineArchi::blockState(tick, block).rackTick);
        for (int b = 0; b < beams.size(); ++b) {
            CFixture *fixture = beams.at(b)->getFixture();
            if (const CDmxFixtureData *data = rack->fixtureDataAt(fade, fixture, scratch, taken[size_t(b)], &memo, b)) {
                for (int c = 0; c < data->getNumberOfChannels(); ++c)
                    sum += data->getChannelDmxValue(c);
            }
        }
        const double used = BenchStats::threadCpuUs() - start;
        project->mergeSceneDataAndCalculateDmx(records);
        project->endEngineTick();
        cpu.push_back(used);
        spent += used;
    }
    sequenceBenchPrint(fixtures, what, "block's own", cpu);
    // The bytes are read for what they cost; their sum keeps the reading.
    if (sum == 1)
        std::printf("\n");
}

bool sequenceBenchTicks(const QTemporaryDir &folder, int ticks)
{
    const LegacyBenchPars pars;
    for (int fixtures : {2000, 17000}) {
        const QString path = folder.filePath(QStringLiteral("sequence.shw"));
        if (!sequenceBenchWrite(path, legacyBenchSequence(pars, fixtures, kSequenceBenchSteps, kSequenceBenchFadeTicks,
                                                          kSequenceBenchWaitTicks))) {
            std::printf("the show could not be written\n");
            return false;
        }
        CSceneArchi *scene = sequenceBenchImport(path);
        auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
        if (!scene || !project) {
            std::printf("%d pars: no sequence scene imported\n", fixtures);
            return false;
        }
        // Step 2 begins at 2 s with its 1 s fade: held from 3 s to 4 s.
        sequenceBenchRow(project, scene, fixtures, "a step held", 3500 / KVLTime::TickMsecs, ticks);
        sequenceBenchRow(project, scene, fixtures, "two steps crossfading", 2400 / KVLTime::TickMsecs, ticks);
        CShow::destroyCurrent();
    }
    return true;
}

// True when an Art-Net output datagram carries a byte above 0.
bool sequenceBenchLitArtNet(const QByteArray &d)
{
    if (d.size() <= 18 || !d.startsWith(QByteArray("Art-Net\0", 8)) || quint8(d.at(9)) != 0x50)
        return false;
    for (int i = 18; i < d.size(); ++i) {
        if (d.at(i) != 0)
            return true;
    }
    return false;
}

bool sequenceBenchRest(const QTemporaryDir &folder)
{
    constexpr int windowMs = 10000;
    constexpr int settleMs = 3000;
    const QString path = folder.filePath(QStringLiteral("every.shw"));
    const LegacyBenchPars pars;
    if (!sequenceBenchWrite(path, legacyBenchEveryFixture(pars))) {
        std::printf("the show could not be written\n");
        return false;
    }
    const QString platform =
        qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb");
    const QString program = qEnvironmentVariableIsEmpty("BENCH_TROVAPRO2")
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/TrovaPro2")
                                : qEnvironmentVariable("BENCH_TROVAPRO2");
    QTemporaryDir home;
    QUdpSocket artNet;
    artNet.bind(QHostAddress(QHostAddress::LocalHost), 0);
    QProcess controller;
    controller.setProcessEnvironment(benchControllerEnvironment(home, artNet.localPort(), platform));
    controller.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    controller.start(program, {path});
    double lit = -1.0;
    while (lit < 0 && clock.elapsed() < 120000 && controller.state() != QProcess::NotRunning) {
        if (!artNet.waitForReadyRead(20))
            continue;
        while (artNet.hasPendingDatagrams()) {
            QByteArray d(int(artNet.pendingDatagramSize()), '\0');
            artNet.readDatagram(d.data(), d.size());
            if (lit < 0 && sequenceBenchLitArtNet(d))
                lit = double(clock.nsecsElapsed()) / 1e9;
        }
    }
    if (lit < 0) {
        std::printf("rest: no lit frame from %s within 120 s:\n%s\n", qPrintable(program),
                    controller.readAll().constData());
        controller.kill();
        controller.waitForFinished(20000);
        return false;
    }
    controller.waitForFinished(settleMs); // false: still running
    const qint64 pid = controller.processId();
    const double before = benchProcessCpuSeconds(pid);
    const QMap<QString, double> threadsBefore = benchThreadCpuSeconds(pid);
    QElapsedTimer window;
    window.start();
    controller.waitForFinished(windowMs); // false: still running, as it should
    const double after = benchProcessCpuSeconds(pid);
    const QMap<QString, double> threadsAfter = benchThreadCpuSeconds(pid);
    const double seconds = double(window.elapsed()) / 1000.0;
    controller.terminate();
    controller.waitForFinished(20000);
    QMap<QString, double> shares;
    for (auto t = threadsAfter.begin(); t != threadsAfter.end(); ++t)
        shares.insert(t.key(), 100.0 * (t.value() - threadsBefore.value(t.key())) / seconds);
    std::printf("rest: the imported 17,000-par show open, nothing playing (%s, %s): first lit frame after %.1f s; "
                "over %.0f s CPU %.1f %% of a core;%s\n",
                qPrintable(QFileInfo(program).absoluteFilePath()), qPrintable(platform), lit, seconds,
                100.0 * (after - before) / seconds, qPrintable(benchThreadShares(shares)));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    TrovaPro2StartUp::installModel();
    CBlockRackKinds::registerAll();
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const char *rows = argc > 2 ? argv[2] : "";
    QTemporaryDir folder;
    bool ok = true;
    if (!*rows || std::strcmp(rows, "ticks") == 0)
        ok = sequenceBenchTicks(folder, ticks) && ok;
    if (!*rows || std::strcmp(rows, "rest") == 0)
        ok = sequenceBenchRest(folder) && ok;
    return ok ? 0 : 1;
}
