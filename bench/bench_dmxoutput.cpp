// Cost of the engine's DMX stage: writing every patched fixture's channel data
// into the universe buffers, and fading one fixture-data map into another.
//
// Run: bench_dmxoutput [--benchmark_filter=...]

#include "BenchProfiles.h"
#include "CChannel.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CShow.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "UniverseBufferList.h"

#include <QCoreApplication>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times the DMX data stage on synthetic shows held in memory. Each benchmark builds its own rig
// before the timed loop, so patching and filling the records cost nothing in the figures. The
// loops then write one fixture-data map into the universe buffers, crossfade a pair of maps, or
// chain reset, crossfade, merge and write as one tick. main sets the universe limit before any rig
// exists.
const int Universes = 100;

// One show's worth of patched fixtures and their live data.
struct Rig
{
    // Declared before the fixtures, which are built on a raw pointer to it, so it is destroyed
    // after them.
    std::unique_ptr<CFXLFixture> profile;
    std::vector<std::unique_ptr<CFixture>> fixtures;
    CFixtureDataMap from;
    CFixtureDataMap to;
    UniverseBufferList outputs;

    ~Rig()
    {
        // The map entries were obtained for the fixtures, so they are deleted while those still
        // exist.
        CDmxFixtureData::deleteMap(from);
        CDmxFixtureData::deleteMap(to);
        fixtures.clear();
    }

    void patch(int perUniverse, int channels)
    {
        for (int u = 1; u <= Universes; ++u) {
            for (int i = 0; i < perUniverse; ++i) {
                auto *f = new CDmxFixture(profile.get());
                // Addresses count from 1. With 16 channels a fixture, i = 31 gives 1 + 31 * 16 =
                // 497, so the last one ends at 512. A larger product of the two arguments would
                // run past the universe.
                const CDmxAddr address{quint16(1 + i * channels), quint8(u)};
                f->setAddress(&address);
                for (CChannel *c : f->getChannels())
                    c->setFade(true);
                fixtures.emplace_back(f);
                BenchProfiles::fillFadeRecords(f, CDmxFixtureData::getMapEntry(from, f),
                                               CDmxFixtureData::getMapEntry(to, f));
            }
        }
    }
};

std::unique_ptr<Rig> movingHeads()
{
    auto rig = std::make_unique<Rig>();
    rig->profile = BenchProfiles::movingHead();
    // 32 fixtures of 16 channels fill all 512 addresses, which makes 3,200 fixtures over the 100
    // universes.
    rig->patch(32, 16);
    return rig;
}

std::unique_ptr<Rig> pixelBars()
{
    auto rig = std::make_unique<Rig>();
    rig->profile = BenchProfiles::pixelBar();
    // One fixture a universe, on addresses 1 to 510: 100 fixtures with many channels each, against
    // many small ones in the other rig.
    rig->patch(1, 510);
    return rig;
}

void writeFrame(Rig &rig)
{
    rig.outputs.resetChanged();
    for (CDmxFixtureData *data : qAsConst(rig.from))
        data->writeDmx(rig.outputs);
}

void BM_WriteFrameMovingHeads(benchmark::State &state)
{
    auto rig = movingHeads();
    for (auto _ : state) {
        writeFrame(*rig);
        // Reading one value back gives the loop a result the compiler must keep.
        benchmark::DoNotOptimize(rig->outputs.getValue(1, 1));
    }
    state.counters["fixtures"] = double(rig->fixtures.size());
    state.counters["universes"] = Universes;
}
BENCHMARK(BM_WriteFrameMovingHeads)->Unit(benchmark::kMillisecond);

void BM_WriteFramePixelBars(benchmark::State &state)
{
    auto rig = pixelBars();
    for (auto _ : state) {
        writeFrame(*rig);
        benchmark::DoNotOptimize(rig->outputs.getValue(1, 1));
    }
    state.counters["fixtures"] = double(rig->fixtures.size());
    state.counters["universes"] = Universes;
}
BENCHMARK(BM_WriteFramePixelBars)->Unit(benchmark::kMillisecond);

void BM_CrossfadeMovingHeads(benchmark::State &state)
{
    auto rig = movingHeads();
    int step = 0;
    for (auto _ : state) {
        // The fade position cycles through 0, 0.04 and so on up to 0.96, then returns to 0; it
        // never reaches 1. The maps are not restored between iterations.
        CDmxFixtureData::crossfadeMap(rig->from, rig->to, float(step++ % 25) / 25.0f, true);
        benchmark::ClobberMemory();
    }
    state.counters["fixtures"] = double(rig->fixtures.size());
}
BENCHMARK(BM_CrossfadeMovingHeads)->Unit(benchmark::kMillisecond);

void BM_CrossfadePixelBars(benchmark::State &state)
{
    auto rig = pixelBars();
    int step = 0;
    for (auto _ : state) {
        CDmxFixtureData::crossfadeMap(rig->from, rig->to, float(step++ % 25) / 25.0f, true);
        benchmark::ClobberMemory();
    }
    state.counters["fixtures"] = double(rig->fixtures.size());
}
BENCHMARK(BM_CrossfadePixelBars)->Unit(benchmark::kMillisecond);

// The whole data stage of one tick: reset the live map, lay the fading scene
// over it and write the frame.
void BM_TickMovingHeads(benchmark::State &state)
{
    auto rig = movingHeads();
    // A third map outside the rig, whose destructor doesn't release it, hence the deleteMap after
    // the loop.
    CFixtureDataMap live = CDmxFixtureData::copyMap(rig->from);
    int step = 0;
    for (auto _ : state) {
        CDmxFixtureData::resetMap(live);
        CDmxFixtureData::crossfadeMap(rig->from, rig->to, float(step++ % 25) / 25.0f, true);
        CDmxFixtureData::mergeMap(live, rig->from);
        rig->outputs.resetChanged();
        for (CDmxFixtureData *data : qAsConst(live))
            data->writeDmx(rig->outputs);
        benchmark::DoNotOptimize(rig->outputs.getValue(1, 1));
    }
    CDmxFixtureData::deleteMap(live);
}
BENCHMARK(BM_TickMovingHeads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before the benchmarks run, because the rigs and their universe buffers are created
    // inside them.
    CShow::maxUniverse = Universes;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
