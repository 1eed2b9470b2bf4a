// Cost of the output levels monitor per engine tick: the copy of one
// universe's output into the levels window (under the process lock, as the
// window's view tick runs it) with the allocations it makes, and the
// repaint of the grid that follows (cells, bars and values of a DMX
// universe and of an LED-pixel bus).
//
// Run: QT_QPA_PLATFORM=offscreen bench_levelsmonitor [--benchmark_filter=...]

#include "BenchAllocations.h"
#include "CBlockRackKinds.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QWidgetLevels.h"
#include "QtKvlCore.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// The demo project with every channel of its first universe (bus) lit
// with a different value each tick.
struct BenchLevelsShow
{
    CTrovaPro2Project *project = nullptr;

    BenchLevelsShow()
    {
        static bool builders = false;
        if (!builders) {
            builders = true;
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
            CBlockRackKinds::registerAll();
        }
        project = TrovaPro2DemoProject::create(TrovaPro2DemoProject::Layout());
        if (project && project->ledPixelBusCount() < 1)
            project->setLedPixelBusCount(1);
    }
    ~BenchLevelsShow()
    {
        clearUndoStack();
        CShow::destroyCurrent();
    }
    void fill(int kind, int tick)
    {
        UniverseBufferList &outputs = kind == 0 ? project->getDmxOutputs() : project->getLedPixelOutputs();
        quint8 *bytes = outputs.buffer(0);
        for (int i = 0; i < outputs.getChannels(); ++i)
            bytes[i] = quint8((i + tick) % 256);
    }
};

void BM_LevelsTickCopy(benchmark::State &state)
{
    const int kind = int(state.range(0));
    BenchLevelsShow show;
    QDialogLevelsGrid dialog(nullptr, kind);
    dialog.onPeriodicUpdate();
    int tick = 0;
    unsigned long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show.fill(kind, tick++);
        state.ResumeTiming();
        const unsigned long long before = BenchAllocations::count.load();
        BenchAllocations::counting.store(true);
        dialog.onPeriodicUpdate();
        BenchAllocations::counting.store(false);
        allocations += BenchAllocations::count.load() - before;
    }
    if (dialog.levels()->grid()->value(0) != (tick - 1) % 256)
        state.SkipWithError("the grid did not take the output");
    state.counters["allocations/tick"] = double(allocations) / double(qMax<qint64>(1, state.iterations()));
    state.counters["channels"] = double(dialog.levels()->grid()->channelCount());
}
BENCHMARK(BM_LevelsTickCopy)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The paint that follows a copy: the cached background and every cell's bar
// and value, into a picture of the grid's size.
void BM_LevelsTickPaint(benchmark::State &state)
{
    const int kind = int(state.range(0));
    BenchLevelsShow show;
    QWidgetLevels levels(nullptr, kind, false);
    levels.onDispayChanged(0);
    QControlLevelsGrid *grid = levels.grid();
    QByteArray bytes(grid->channelCount(), '\0');
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i + tick) % 256);
        ++tick;
        state.ResumeTiming();
        grid->setValues(bytes);
        const QImage picture = grid->picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["channels"] = double(grid->channelCount());
}
BENCHMARK(BM_LevelsTickPaint)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
