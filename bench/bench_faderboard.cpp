// Cost of the fader board at its largest: all 512 faders of a full universe
// laid out at once (a board wide enough to show them all), and the refresh
// that the fader view runs on an engine tick while the play time moves (the
// faders' channels and values read again from the current step).
//
// Run: QT_QPA_PLATFORM=offscreen bench_faderboard [--benchmark_filter=...]

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithSteps.h"
#include "CSceneArchi.h"
#include "CStepRecorded.h"
#include "CTLScenario.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QtKvlCore.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBenchFaders = 512;

// The demo project with one universe full of fixtures, and a DMX step
// sequence of its zone whose one step records that universe.
struct BenchFaderShow
{
    CTrovaPro2Project *project = nullptr;
    CSceneArchi *sequence = nullptr;

    BenchFaderShow()
    {
        static bool builders = false;
        if (!builders) {
            builders = true;
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
            CBlockRackKinds::registerAll();
        }
        TrovaPro2DemoProject::Layout layout;
        layout.universes = 1;
        layout.fixtures = 64;
        project = TrovaPro2DemoProject::create(layout);
        auto *builder = static_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
        CTLScenario *demo = project ? TrovaPro2DemoProject::demoScene(project) : nullptr;
        CArea *zone = demo ? demo->area() : nullptr;
        sequence = builder->createSceneArchi(project, zone, 3, true);
        zone->addScene(sequence);
        project->InsertScene(sequence, -1);
        auto *rack = dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack());
        auto *step = new CStepRecorded(QList<int>{0});
        for (int channel = 1; channel <= kBenchFaders; ++channel)
            step->setChannelValue(1, channel, quint8(channel % 256));
        rack->insertStep(step, -1);
    }
    ~BenchFaderShow()
    {
        clearUndoStack();
        CShow::destroyCurrent();
    }
};

// A board showing every fader of universe 1.
std::unique_ptr<QFaderBoardWidget> benchFullBoard(CSceneArchi *sequence)
{
    auto board = std::make_unique<QFaderBoardWidget>();
    board->resize(kBenchFaders * 40, 600);
    board->setScene(sequence);
    board->setMode(QFaderBoardWidget::UniverseMode);
    board->setUniverse(1);
    return board;
}

void BM_FaderBoardBuild(benchmark::State &state)
{
    BenchFaderShow show;
    for (auto _ : state) {
        auto board = benchFullBoard(show.sequence);
        if (board->faders().size() != kBenchFaders)
            state.SkipWithError("the board did not build every fader");
        state.PauseTiming();
        board.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FaderBoardBuild)->Unit(benchmark::kMillisecond);

void BM_FaderBoardTickRefresh(benchmark::State &state)
{
    BenchFaderShow show;
    auto board = benchFullBoard(show.sequence);
    int tick = 0;
    for (auto _ : state) {
        show.sequence->setCurrentTime(KVLTime(tick++ % 25));
        board->refresh();
    }
    state.counters["faders"] = double(board->faders().size());
}
BENCHMARK(BM_FaderBoardTickRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
