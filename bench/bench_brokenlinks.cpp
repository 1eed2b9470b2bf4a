// The "Broken links" dialog filled with missing files 300 folders deep, one
// distinct file per row, as a crafted project would list them: filling the
// list, filling it then showing the dialog with its rows laid out and
// painted, and closing it. Each grows with the number of rows, not with its
// square; target: 5,000 rows shown in about a second, 20,000 in a few.
//
// Run: QT_QPA_PLATFORM=offscreen bench_brokenlinks   (Release build)

#include "QtKvlBrokenLinkFixerDialog.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BenchDepth = 300;

QStringList deepMissingPaths(int count)
{
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString path = QStringLiteral("/nowhere/show%1").arg(i);
        for (int d = 0; d < BenchDepth; ++d)
            path += QStringLiteral("/folder%1").arg(d);
        paths << path + QStringLiteral("/clip%1.wav").arg(i);
    }
    return paths;
}

void fill(QtKvlBrokenLinkFixerDialog &dialog, const QStringList &paths)
{
    for (const QString &path : paths)
        dialog.addBlockLink(path, nullptr);
}

void BM_FillList(benchmark::State &state)
{
    const QStringList paths = deepMissingPaths(int(state.range(0)));
    for (auto _ : state) {
        auto dialog = std::make_unique<QtKvlBrokenLinkFixerDialog>();
        fill(*dialog, paths);
        benchmark::DoNotOptimize(dialog->isEmpty());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(paths.size());
}
BENCHMARK(BM_FillList)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FillAndShow(benchmark::State &state)
{
    const QStringList paths = deepMissingPaths(int(state.range(0)));
    for (auto _ : state) {
        auto dialog = std::make_unique<QtKvlBrokenLinkFixerDialog>();
        fill(*dialog, paths);
        dialog->show();
        // The layout and the first paint are posted events.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog->isVisible());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(paths.size());
}
BENCHMARK(BM_FillAndShow)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Closing: the dialog and its rows go (Ok or Cancel, then deleted).
void BM_Close(benchmark::State &state)
{
    const QStringList paths = deepMissingPaths(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<QtKvlBrokenLinkFixerDialog>();
        fill(*dialog, paths);
        dialog->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        dialog.reset();
    }
    state.counters["rows"] = double(paths.size());
}
BENCHMARK(BM_Close)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
