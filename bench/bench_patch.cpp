// Cost of the patch at the size a show may reach: about 17,000 three-channel
// fixtures over 100 universes. Automatic Patch (placing every fixture and
// adding the universes), its undo, the rebuild of the patch dialog's list of
// unpatched fixtures and of the fixture list's Lights rows, and one repaint
// of the DMX patch grid showing a full universe (170 fixtures).
//
// Run: QT_QPA_PLATFORM=offscreen bench_patch [--benchmark_filter=...]

#include "CDmxAddr.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "PatchFixtureCommand.h"
#include "QBuilderItemModel.h"
#include "QControlPatch.h"
#include "QControlUnpatchFixtureList.h"
#include "QDialogPatch.h"
#include "QUnpatchListItemModel.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a show of 17,000 fixtures, patched or not, and times the commands and widgets that work
// on it. Each benchmark makes its own show, which sets the global universe limit, owns the project
// and keeps the fixture list. The two patch benchmarks need a fresh show in every iteration,
// because the command changes it; the list and grid benchmarks build one show and reuse it. Patch
// commands go onto a shared undo stack, which the show empties when it ends.
constexpr int kBenchPatchUniverses = 100;
// 170 fixtures of 3 channels take 510 of the 512 addresses; the 2 left over are too few for
// another one.
constexpr int kBenchPatchPerUniverse = 170;

std::unique_ptr<CFXLFixture> benchPatchRgb()
{
    return std::unique_ptr<CFXLFixture>(CFXLCodeProfile::profile(
        QStringLiteral("Bench/Rgb.fxl2"),
        {CFXLCodeProfile::fullRangeChannel(25, 65), CFXLCodeProfile::fullRangeChannel(26, 66),
         CFXLCodeProfile::fullRangeChannel(27, 67)}));
}

// A project of fixtures, patched one universe after another when asked,
// else all unpatched.
struct BenchPatchShow
{
    // The fixtures are built on a raw pointer to this profile, so it is declared before the
    // project and outlives it.
    std::unique_ptr<CFXLFixture> rgb = benchPatchRgb();
    std::unique_ptr<CTrovaPro2Project> project;
    QList<CFixture *> fixtures;

    explicit BenchPatchShow(bool patched)
    {
        CShow::maxUniverse = 100;
        project = std::make_unique<CTrovaPro2Project>();
        // An unpatched show starts with one universe, so Automatic Patch has to add the other 99
        // itself.
        project->setNumberOfUniverses(patched ? kBenchPatchUniverses : 1);
        QList<CFixture *> list;
        for (int u = 1; u <= kBenchPatchUniverses; ++u) {
            for (int i = 0; i < kBenchPatchPerUniverse; ++i) {
                auto *f = new CTrovaPro2DmxFixture(rgb.get());
                // Address 0 leaves a fixture unpatched. Patched ones start every 3 addresses: i =
                // 0 gives 1, i = 1 gives 4 and i = 169 gives 508, whose last channel is 510.
                const CDmxAddr at{quint16(patched ? 1 + 3 * i : 0), quint8(patched ? u : 1)};
                f->setAddress(&at);
                // The size is read before the append, so the indexes run from 1 to 17,000.
                f->setIndex(quint32(list.size() + 1));
                f->setName(QStringLiteral("Par"));
                list.append(f);
            }
        }
        project->AddFixtures(list);
        fixtures = list;
    }
    ~BenchPatchShow()
    {
        // The commands on the stack were made from this project's fixtures, so they go while the
        // fixtures still exist.
        clearUndoStack();
        project.reset();
    }
};

void BM_AutomaticPatch(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchPatchShow show(false);
        state.ResumeTiming();
        // The push also carries the command out, which is why the check below can expect patched
        // fixtures at once.
        pushUndoCommand(new PatchFixtureCommand(show.fixtures, 1, 1));
        state.PauseTiming();
        // 17,000 fixtures at 170 per universe need exactly 100 universes, which is also the limit
        // set by the show, so there is no spare universe for a looser placement.
        if (CShow::getNumberOfUniverses() != kBenchPatchUniverses || !show.fixtures.last()->isPatched())
            state.SkipWithError("not every fixture was placed");
        state.ResumeTiming();
    }
    state.counters["fixtures"] = kBenchPatchUniverses * kBenchPatchPerUniverse;
}

void BM_AutomaticPatchUndo(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchPatchShow show(false);
        pushUndoCommand(new PatchFixtureCommand(show.fixtures, 1, 1));
        state.ResumeTiming();
        // The command pushed with the timer paused is the newest on the stack, so this takes back
        // the whole patch in one step.
        undoLast();
        state.PauseTiming();
        if (show.fixtures.last()->isPatched())
            state.SkipWithError("undo left a fixture patched");
        state.ResumeTiming();
    }
}

void BM_UnpatchedListRebuild(benchmark::State &state)
{
    BenchPatchShow show(false);
    // Declared after the show, so the dialog is destroyed before the project it lists.
    QDialogPatch dialog(QDialogPatch::DmxTab);
    for (auto _ : state)
        dialog.OnUpdateView();
    state.counters["rows"] = dialog.dmxList()->listModel()->rowCount();
}

void BM_LightsListRebuild(benchmark::State &state)
{
    BenchPatchShow show(true);
    QBuilderItemModel model;
    for (auto _ : state) {
        // The old rows go first, or the model would grow by another 17,000 fixtures in each pass.
        // In the first pass there is nothing to remove.
        model.removeRows(0, model.rowCount());
        model.appendFixtures(show.fixtures);
    }
    state.counters["rows"] = model.rowCount();
}

void BM_GridRepaintFullUniverse(benchmark::State &state)
{
    BenchPatchShow show(true);
    QControlPatch grid;
    grid.setCellSize(20, 20);
    grid.setUniverse(49);
    // The image takes the grid's size as it stands after the cell size is set.
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&image);
        // Makes the compiler treat the painted pixels as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
}

// The same grid over a universe without fixtures: what the background and
// the walk over the show's fixtures cost.
void BM_GridRepaintEmptyUniverse(benchmark::State &state)
{
    BenchPatchShow show(true);
    QControlPatch grid;
    grid.setCellSize(20, 20);
    grid.setUniverse(kBenchPatchUniverses);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace

// The fixed count of three stops the library from repeating the slow pass, and its untimed setup,
// until its usual minimum time is reached.
BENCHMARK(BM_AutomaticPatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AutomaticPatchUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnpatchedListRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LightsListRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridRepaintFullUniverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaintEmptyUniverse)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The dialog and the grid are widgets and need this object first. It also takes Qt's own
    // options out of argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
