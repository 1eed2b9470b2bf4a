// Cost of one accept of an add-fixture dialog at its maximum count: the
// dialog's result read, the fixtures built and added to the show as one
// undo step (commands of at most 4,096 fixtures each). Single-channel
// dimmers at 15,000 (the dimmer dialog's maximum), colour lights at
// 40,000, DALI gear at 15,000. The "steps" counter is the number of undo
// steps the accept left (1 expected).
//
// Run: QT_QPA_PLATFORM=offscreen bench_addfixtures [--benchmark_filter=...]

#include "CTrovaPro2Project.h"
#include "FixtureAdder.h"
#include "KvlUndoStack.h"
#include "QDialogAddLight.h"
#include "QKvlIntEdit.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void benchAddFixturesBuilder()
{
    if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
}

// type: the palette's type code; count: the dialog's Number.
void benchAddFixturesAccept(benchmark::State &state, int type, int count)
{
    benchAddFixturesBuilder();
    CShow::maxUniverse = 100;
    int added = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearUndoStack();
        auto project = std::make_unique<CTrovaPro2Project>();
        std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(type, nullptr));
        dialog->numberEdit()->setValue(count);
        state.ResumeTiming();

        dialog->accept();
        const FixtureAdder::Result result = FixtureAdder::addFixtures(type, *dialog, nullptr);

        state.PauseTiming();
        added = result.fixtures.size();
        steps = undoStack()->count();
        dialog.reset();
        clearUndoStack();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = added;
    state.counters["steps"] = steps;
}

void BM_AddDimmersAtMaximum(benchmark::State &state)
{
    benchAddFixturesAccept(state, 0, 15000);
}

void BM_AddColourLightsAtMaximum(benchmark::State &state)
{
    benchAddFixturesAccept(state, 1, 40000);
}

void BM_AddDaliGearAtMaximum(benchmark::State &state)
{
    benchAddFixturesAccept(state, 5, 15000);
}

} // namespace

BENCHMARK(BM_AddDimmersAtMaximum)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddColourLightsAtMaximum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddDaliGearAtMaximum)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
