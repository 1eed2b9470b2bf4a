// Cost of one engine tick of the show model, per universe frame: reset the
// live data, fade the playing scene's data toward its target, lay it over
// the live data, write the DMX frame and hand the frames on. Three patches,
// each filling every universe: 170 RGB pars, 32 moving heads (16 channels)
// or one 170-pixel RGB bar per universe, at 16 and 100 universes.
//
// Two paths are measured side by side: "maps" runs the map functions one
// stage after the other (what every caller did before the output plan), and
// "plan" runs the output plan's fused pass. Counters:
//   us_per_universe   CPU time per universe frame (printed with a unit "s"
//                     that stands for microseconds)
//   allocs_per_tick   heap allocations during one tick
// With churned:1 the show is patched into a heap that a show of the same
// size was patched into and freed before (as after closing one project and
// opening another, or after the map path ran in the same process): its
// data then lies wherever the freed blocks were.
// BM_PatchPars patches 17,000 RGB pars (100 universes) into a show and
// reports the time (wall) and the heap memory the patch holds (counter "MB").
//
// Run: bench_showtick [--benchmark_filter=...]

#include "CChannel.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFXLBeam.h"
#include "BenchProfiles.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CShow.h"
#include "DmxFrameList.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "UniverseBufferList.h"

#if __has_include("CDmxOutputPlan.h")
#include "CDmxOutputPlan.h"
#define BENCH_SHOWTICK_HAS_PLAN 1
#endif

#include <QCoreApplication>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <malloc.h>
#include <vector>

// Every heap allocation of the program (Qt's containers call malloc
// directly) is counted, with the bytes held.
static std::atomic<long long> g_benchShowTickAllocs{0};
static std::atomic<long long> g_benchShowTickBytes{0};

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void __libc_free(void *p);

void *malloc(size_t size)
{
    void *p = __libc_malloc(size);
    g_benchShowTickAllocs.fetch_add(1, std::memory_order_relaxed);
    if (p)
        g_benchShowTickBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void *calloc(size_t count, size_t size)
{
    void *p = __libc_calloc(count, size);
    g_benchShowTickAllocs.fetch_add(1, std::memory_order_relaxed);
    if (p)
        g_benchShowTickBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void *realloc(void *old, size_t size)
{
    const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void *p = __libc_realloc(old, size);
    g_benchShowTickAllocs.fetch_add(1, std::memory_order_relaxed);
    if (p)
        g_benchShowTickBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)) - before, std::memory_order_relaxed);
    else if (size == 0)
        g_benchShowTickBytes.fetch_sub(before, std::memory_order_relaxed);
    return p;
}

void free(void *p)
{
    if (p)
        g_benchShowTickBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    __libc_free(p);
}
}

namespace {

struct BenchTickRig
{
    std::unique_ptr<CFXLFixture> profile;
    std::vector<std::unique_ptr<CFixture>> fixtures;
    CFixtureDataMap live;
    CFixtureDataMap scene;
    CFixtureDataMap target;
    UniverseBufferList outputs;
    DmxFrameList frames;

    ~BenchTickRig()
    {
        CDmxFixtureData::deleteMap(live);
        CDmxFixtureData::deleteMap(scene);
        CDmxFixtureData::deleteMap(target);
        fixtures.clear();
    }

    void patch(int universes, int perUniverse, int channels)
    {
        for (int u = 1; u <= universes; ++u) {
            for (int i = 0; i < perUniverse; ++i) {
                auto *f = new CDmxFixture(profile.get());
                const CDmxAddr address{quint16(1 + i * channels), quint8(u)};
                f->setAddress(&address);
                for (CChannel *c : f->getChannels())
                    c->setFade(true);
                fixtures.emplace_back(f);
                CDmxFixtureData::getMapEntry(live, f);
                BenchProfiles::fillFadeRecords(f, CDmxFixtureData::getMapEntry(scene, f),
                                               CDmxFixtureData::getMapEntry(target, f), float(i % 7) / 7.0f);
            }
        }
    }
};

std::unique_ptr<BenchTickRig> benchTickRig(int kind, int universes)
{
    auto rig = std::make_unique<BenchTickRig>();
    switch (kind) {
    case 0:
        rig->profile = BenchProfiles::rgbPar();
        rig->patch(universes, 170, 3);
        break;
    case 1:
        rig->profile = BenchProfiles::movingHead();
        rig->patch(universes, 32, 16);
        break;
    default:
        rig->profile = BenchProfiles::pixelBar();
        rig->patch(universes, 1, 510);
        break;
    }
    return rig;
}

// The tick stage by stage, over the maps.
void benchTickMaps(BenchTickRig &rig, float x)
{
    CDmxFixtureData::resetMap(rig.live);
    CDmxFixtureData::crossfadeMap(rig.scene, rig.target, x, true);
    CDmxFixtureData::mergeMap(rig.live, rig.scene);
    rig.outputs.resetChanged();
    for (CDmxFixtureData *data : qAsConst(rig.live))
        data->writeDmx(rig.outputs);
    rig.outputs.copyTo(rig.frames);
}

void BM_ShowTick(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const int universes = int(state.range(1));
    const bool usePlan = state.range(2) != 0;
    CShow::maxUniverse = quint16(universes);
    const bool churned = state.range(3) != 0;
    if (churned) {
        // The rig's destructor frees the data in the maps' hash order.
        auto previous = benchTickRig(kind, universes);
    }
    auto rig = benchTickRig(kind, universes);
    rig->outputs.resize(universes);
    rig->frames.resize(universes);
#ifdef BENCH_SHOWTICK_HAS_PLAN
    CDmxOutputPlan plan;
    plan.build(rig->live, rig->scene, rig->target);
#endif
    if (usePlan) {
#ifndef BENCH_SHOWTICK_HAS_PLAN
        state.SkipWithError("no output plan in this build");
        return;
#endif
    }
    auto runTick = [&](float x) {
#ifdef BENCH_SHOWTICK_HAS_PLAN
        if (usePlan) {
            plan.tick(rig->live, rig->scene, rig->target, x, true, rig->outputs);
            rig->outputs.copyTo(rig->frames);
            return;
        }
#endif
        benchTickMaps(*rig, x);
    };
    // The first tick gives every frame its own bytes; the count is taken
    // from the ticks after it.
    runTick(0.0f);
    int step = 1;
    long long allocations = 0;
    long long ticks = 0;
    for (auto _ : state) {
        const float x = float(step++ % 25) / 25.0f;
        const long long before = g_benchShowTickAllocs.load(std::memory_order_relaxed);
        runTick(x);
        allocations += g_benchShowTickAllocs.load(std::memory_order_relaxed) - before;
        ++ticks;
        benchmark::DoNotOptimize(rig->frames.frameData(0));
        benchmark::ClobberMemory();
    }
    state.counters["fixtures"] = double(rig->fixtures.size());
    state.counters["allocs_per_tick"] = ticks ? double(allocations) / double(ticks) : 0.0;
    state.counters["us_per_universe"] = benchmark::Counter(
        double(universes) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void benchTickArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"patch", "universes", "plan", "churned"});
    for (int kind = 0; kind < 3; ++kind) {
        for (int universes : {16, 100}) {
            for (int plan = 0; plan < 2; ++plan)
                b->Args({kind, universes, plan, 0});
            b->Args({kind, universes, 1, 1});
        }
    }
}

BENCHMARK(BM_ShowTick)->Apply(benchTickArgs)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Patching 17,000 pars in one go, as a patch dialog does.
void BM_PatchPars(benchmark::State &state)
{
    CShow::maxUniverse = 100;
    auto profile = BenchProfiles::rgbPar();
    for (auto _ : state) {
        const long long before = g_benchShowTickBytes.load();
        const auto start = std::chrono::steady_clock::now();
        auto show = std::make_unique<CShow>();
        QList<CFixture *> patch;
        for (int u = 1; u <= 100; ++u) {
            for (int i = 0; i < 170; ++i) {
                auto *f = new CDmxFixture(profile.get());
                const CDmxAddr address{quint16(1 + i * 3), quint8(u)};
                f->setAddress(&address);
                patch.append(f);
            }
        }
        show->AddFixtures(patch);
#ifdef BENCH_SHOWTICK_HAS_PLAN
        CDmxOutputPlan plan;
        plan.build(show->getLiveDataMap());
#endif
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long after = g_benchShowTickBytes.load();
        state.SetIterationTime(seconds);
        state.counters["fixtures"] = double(patch.size());
        state.counters["MB"] = double(after - before) / (1024.0 * 1024.0);
        // The show deletes its fixtures.
        show.reset();
    }
}

BENCHMARK(BM_PatchPars)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
