// Cost of reading a frame's outline points ("KVLTLPOINTS") as the text grows:
// the time per point must stay flat.
//
// Run: bench_framepoints [--benchmark_filter=...]

#include "C2DFrameItem.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

QString benchFramePointsText(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char('-');
        text += QStringLiteral("%1.25x-%2").arg(i).arg(i % 977);
    }
    return text;
}

void BM_FramePointsFromText(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString text = benchFramePointsText(count);
    for (auto _ : state) {
        const QPolygonF points = C2DFrameItem::pointsFromText(text);
        benchmark::DoNotOptimize(points.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FramePointsFromText)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
