// Cost of publishing the engine's universes to the visualizer link, as the
// tick does it: one copy of every universe into the DMX segment and one pass
// of the change check; alone and with a visualizer polling on the other side,
// and the one-write-per-universe form for comparison. Also an idle pass.
//
// Run: bench_link3d [--benchmark_filter=...]

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <QCoreApplication>
#include <QVector>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Link3dBenchSides
{
    explicit Link3dBenchSides(bool withVisualizer)
    {
        com3d2::setKeyPrefix(QStringLiteral("bench%1_").arg(QCoreApplication::applicationPid()));
        if (withVisualizer) {
            visualizer = std::make_unique<CCom3D2>(0, QString(), QString());
            visualizer->stopPolling();
        }
        controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->stopPolling();
        for (int u = 0; u < com3d2::kMaxUniverses; ++u) {
            universes.append(QByteArray(com3d2::kUniverseSize, char(u + 1)));
            frames.append(reinterpret_cast<const quint8 *>(universes.last().constData()));
        }
    }
    std::unique_ptr<CCom3D2> visualizer;
    std::unique_ptr<CCom3D2> controller;
    QVector<QByteArray> universes;
    QVector<const quint8 *> frames;
};

void BM_Link3dPublishUniverses(benchmark::State &state)
{
    Link3dBenchSides sides(state.range(1) != 0);
    const int n = int(state.range(0));
    com3d2::CDmxDataChannel *dmx = sides.controller->dmxChannel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dmx->writeUniverses(sides.frames.constData(), n));
        // The visualizer's poll sees the frame and refreshes its heartbeat.
        if (sides.visualizer)
            sides.visualizer->settings()->checkChanges();
    }
    state.SetBytesProcessed(state.iterations() * n * com3d2::kUniverseSize);
}

void BM_Link3dWriteEachUniverse(benchmark::State &state)
{
    Link3dBenchSides sides(false);
    const int n = int(state.range(0));
    com3d2::CDmxDataChannel *dmx = sides.controller->dmxChannel();
    for (auto _ : state) {
        for (int u = 0; u < n; ++u)
            benchmark::DoNotOptimize(dmx->writeUniverse(sides.frames.at(u), com3d2::kUniverseSize, u));
    }
    state.SetBytesProcessed(state.iterations() * n * com3d2::kUniverseSize);
}

void BM_Link3dIdlePass(benchmark::State &state)
{
    Link3dBenchSides sides(false);
    Com3D2_SharedSettings *settings = sides.controller->settings();
    settings->checkChanges();
    for (auto _ : state)
        settings->checkChanges();
}

} // namespace

// Arguments: universes, visualizer present.
BENCHMARK(BM_Link3dPublishUniverses)
    ->Args({2, 0})
    ->Args({16, 0})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Link3dWriteEachUniverse)->Arg(16)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Link3dIdlePass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
