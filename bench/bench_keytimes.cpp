// The scene's list of key times, worked out again from its timelines
// (CSceneArchi::updateKeyTimes with recomputation), and a scene copy, which
// does the same: on scenes of 1, 10 and 60 minutes holding an effect block
// over their whole length, a feature block per second with four opacity
// points each, and a paint block every ten seconds. The time must grow
// with the scene's length, not with its square.
//
// Run: bench_keytimes [--benchmark_filter=...]   (Release build)

#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BenchKeyTimesTicksPerMinute = 60 * 25;

// Effect content of a fixed cycle.
class BenchKeyTimesEffectRack : public CBlockRack
{
public:
    explicit BenchKeyTimesEffectRack(CTimeLineBlockArchi *block)
        : CBlockRack(block)
    {
    }
    BenchKeyTimesEffectRack(const BenchKeyTimesEffectRack &other, CTimeLineBlockArchi *block)
        : CBlockRack(other, block)
    {
    }
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(100); }
    int duration() const override { return 4000; }
};

std::unique_ptr<CTLScenario> benchKeyTimesScene(int minutes)
{
    CBlockRackKinds::registerAll();
    // Effect blocks are of this kind (copied as such with the scene).
    CBlockRackRegistry::registerKind(
        2, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new BenchKeyTimesEffectRack(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new BenchKeyTimesEffectRack(static_cast<const BenchKeyTimesEffectRack &>(source), block);
        });
    const int length = minutes * BenchKeyTimesTicksPerMinute;
    auto scene = std::make_unique<CTLScenario>(nullptr, nullptr, true);
    scene->setDuration(KVLTime(length));
    while (scene->timeLineCount() < 3)
        scene->insertTimeLine(new CTimeLineArchi(scene.get()), -1);

    CTimeLineArchi *effects = scene->timeLine(0);
    auto *effect = new CTimeLineBlockArchi(effects, 1);
    effect->setRack(new BenchKeyTimesEffectRack(effect));
    effect->setDuration(KVLTime(length));
    effects->addBlock(effect);

    CTimeLineArchi *features = scene->timeLine(1);
    for (int start = 0; start < length; start += 25) {
        auto *block = new CTimeLineBlockArchi(features, 1);
        block->setStartTime(KVLTime(start));
        block->setDuration(KVLTime(25));
        block->setContentDuration(KVLTime(25));
        if (CTimeLineAutomationArchi *opacity = block->automationOfKind(1)) {
            for (int k = 0; k < 4; ++k)
                opacity->insertKeyPoint(CTimeLineKeyPoint(25.0f * k, 250.0f * k, 0));
        }
        features->addBlock(block);
    }

    CTimeLineArchi *paint = scene->timeLine(2);
    for (int start = 0; start < length; start += 250) {
        auto *block = new CTimeLineBlockArchi(paint, 7);
        block->setStartTime(KVLTime(start));
        block->setDuration(KVLTime(250));
        paint->addBlock(block);
    }
    scene->updateKeyTimes(true);
    return scene;
}

void BM_UpdateKeyTimes(benchmark::State &state)
{
    std::unique_ptr<CTLScenario> scene = benchKeyTimesScene(int(state.range(0)));
    for (auto _ : state) {
        scene->updateKeyTimes(true);
        benchmark::DoNotOptimize(scene->keyTimes().size());
    }
    state.counters["keys"] = double(scene->keyTimes().size());
}

void BM_SceneCopy(benchmark::State &state)
{
    std::unique_ptr<CTLScenario> scene = benchKeyTimesScene(int(state.range(0)));
    for (auto _ : state) {
        CTLScenario copy(*scene);
        benchmark::DoNotOptimize(copy.keyTimes().size());
    }
}

} // namespace

BENCHMARK(BM_UpdateKeyTimes)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneCopy)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
