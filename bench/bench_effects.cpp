// Cost of a colour effect's background table: a 100 x 100 mapping effect over
// 750 frames (30 s), computed on the global thread pool, and the engine's
// per-tick lookup of every cell of it.
//
// Reported per run: wall time ("Time", real time), CPU time of the whole
// process ("CPU", every thread), the process's peak resident memory and the
// bytes held by the effect's two frame tables.
//
// Every colour kind of the catalogue is also measured on its own (BM_Kind):
// a 100 x 100 grid (strips: 10 000 x 1, the same pixels) over 750 frames,
// from creation to the published table; the slowest kinds are listed after
// the run. Kinds whose frames are drawn side by side are measured twice:
// "/parallel" as they run, "/serial" with the frames drawn one after
// another (the table is the same). Compare CPU (every thread) with Time
// (wall): on two cores a parallel table takes about half its CPU time.
//
// Run pinned to two cores: taskset -c 0,1 bench_effects

#include "CEffectColor.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const int BenchEffectsFrames = 750;

// A scrolling gradient over the palette, drawn with the painter the way the
// pattern kinds draw (guarded, finished by rotation and symmetry).
class BenchEffectsGradient : public CEffectColor
{
public:
    BenchEffectsGradient()
        : CEffectColor(descriptor())
    {
        setBlend(1.0f);
        m_speed = new QEffectParameter(1, 1, 10, QStringLiteral("Speed"), this, 5);
    }
    ~BenchEffectsGradient() override { abortComputation(); }

    static CEffectDescriptor descriptor()
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Bench gradient");
        d.kindId = 36;
        d.category = 3;
        return d;
    }

    void drawFrame(int frame) override
    {
        if (!takeGuardedFrame())
            return;
        QImage *image = backImage(frame, 0);
        if (!image)
            return;
        const int w = int(frameWidth());
        const double shift = double(frame) * m_speed->intValue() / computedFrameCount();
        QLinearGradient gradient(QPointF(-w * shift, 0), QPointF(w * (1.0 - shift), w));
        gradient.setSpread(QGradient::RepeatSpread);
        gradient.setColorAt(0.0, paletteColour(0));
        gradient.setColorAt(1.0, paletteColour(65535));
        {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing, antialias());
            painter.fillRect(image->rect(), gradient);
        }
        applyTransform(*image);
    }

    QEffectParameter *m_speed;
};

double benchEffectsPeakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::unique_ptr<BenchEffectsGradient> benchEffectsMake(int rotation, int symmetry)
{
    auto effect = std::make_unique<BenchEffectsGradient>();
    effect->setComputationSuspended(true);
    effect->setDuration(BenchEffectsFrames * CEffect::StepMilliseconds);
    effect->rotationParameter()->setIntValue(rotation);
    effect->transformParameter()->setIndex(symmetry);
    return effect;
}

// A new effect's first table: allocation of every frame, two passes, swap.
void BM_FirstTable(benchmark::State &state)
{
    for (auto _ : state) {
        auto effect = benchEffectsMake(int(state.range(0)), int(state.range(1)));
        effect->setComputationSuspended(false);
        effect->computation().waitForFinished();
        if (!effect->isComputed())
            state.SkipWithError("table not computed");
        state.counters["table_MiB"] = double(effect->frameBytes()) / (1024.0 * 1024.0);
    }
    state.counters["peak_MiB"] = benchEffectsPeakMiB();
}
BENCHMARK(BM_FirstTable)
    ->ArgNames({"rotation", "symmetry"})
    ->Args({0, 0})
    ->Args({45, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A parameter change on a playing effect: the table is recomputed into the
// back set while the front set stays readable.
void BM_Recompute(benchmark::State &state)
{
    auto effect = benchEffectsMake(0, 0);
    effect->setComputationSuspended(false);
    effect->computation().waitForFinished();
    int speed = 1;
    for (auto _ : state) {
        speed = speed % 10 + 1;
        effect->m_speed->setIntValue(speed);
        effect->computation().waitForFinished();
        if (!effect->isComputed())
            state.SkipWithError("table not computed");
    }
    state.counters["table_MiB"] = double(effect->frameBytes()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = benchEffectsPeakMiB();
}
BENCHMARK(BM_Recompute)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// One engine tick reading every cell of the grid (10 000 beams).
void BM_TickLookup(benchmark::State &state)
{
    auto effect = benchEffectsMake(0, 0);
    effect->setComputationSuspended(false);
    effect->computation().waitForFinished();
    int step = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x)
                sum += effect->getKvlColorAt(step, x, y).getComponent(QKvlColor::Intensity);
        }
        benchmark::DoNotOptimize(sum);
        step = (step + 7) % BenchEffectsFrames;
    }
}
BENCHMARK(BM_TickLookup)->Unit(benchmark::kMillisecond);

// Best wall time of one table per colour kind, in milliseconds.
std::map<std::string, double> &benchEffectsKindTimes()
{
    static std::map<std::string, double> times;
    return times;
}

std::string benchEffectsKindLabel(const CEffectDescriptor &d)
{
    return std::to_string(d.kindId) + " " + d.name.toStdString() + " (category " + std::to_string(d.category) + ")";
}

// One whole table of a colour kind, from creation to the published frames.
void BM_Kind(benchmark::State &state, CEffectDescriptor descriptor, bool parallel)
{
    CEffectColor::setFramesDrawnInParallel(parallel);
    const std::string label = benchEffectsKindLabel(descriptor) + (parallel ? "" : " serial");
    double best = -1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), descriptor.kindId, true));
        auto *colour = qobject_cast<CEffectColor *>(effect.get());
        if (!colour) {
            state.SkipWithError("not a colour kind");
            break;
        }
        colour->setDuration(BenchEffectsFrames * CEffect::StepMilliseconds);
        colour->setFrameSize(CEffectColor::isStripCategory(descriptor.category) ? CEffectColor::MaxFramePixels
                                                                                : CEffectColor::MaxSquareSide);
        colour->setComputationSuspended(false);
        colour->computation().waitForFinished();
        if (!colour->isComputed())
            state.SkipWithError("table not computed");
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = best < 0.0 ? ms : std::min(best, ms);
        state.counters["frames"] = colour->frontTable().frameCount();
        state.counters["layers"] = colour->frontTable().layerCount();
    }
    CEffectColor::setFramesDrawnInParallel(true);
    if (best >= 0.0)
        benchEffectsKindTimes()[label] = best;
}

// Registers BM_Kind for every colour kind the catalogue can create.
void benchEffectsRegisterKinds()
{
    for (const CEffectDescriptor &d : effectCatalogue()) {
        const bool colourCategory = CEffectColor::isStripCategory(d.category)
                                    || CEffectColor::isSquareCategory(d.category);
        if (!colourCategory || !d.creator)
            continue;
        std::unique_ptr<CEffect> probe(createEffect(effectCatalogue(), d.kindId, true));
        auto *colour = qobject_cast<CEffectColor *>(probe.get());
        const bool independent = colour && colour->drawsFramesIndependently();
        for (const bool parallel : {true, false}) {
            if (!parallel && !independent)
                continue;
            std::string name = "BM_Kind/" + std::to_string(d.kindId) + "/" + d.name.toStdString();
            if (independent)
                name += parallel ? "/parallel" : "/serial";
            benchmark::RegisterBenchmark(name.c_str(), BM_Kind, d, parallel)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MeasureProcessCPUTime()
                ->Iterations(2);
        }
    }
}

void benchEffectsReportSlowest()
{
    std::vector<std::pair<double, std::string>> ranked;
    for (const auto &entry : benchEffectsKindTimes())
        ranked.emplace_back(entry.second, entry.first);
    if (ranked.empty())
        return;
    std::sort(ranked.rbegin(), ranked.rend());
    std::printf("\nSlowest colour kinds (best of the runs, one 750-frame table of 10 000 pixels):\n");
    const size_t shown = std::min<size_t>(ranked.size(), 10);
    for (size_t i = 0; i < shown; ++i)
        std::printf("  %2zu. %9.1f ms  %s\n", i + 1, ranked[i].first, ranked[i].second.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchEffectsRegisterKinds();
    benchmark::RunSpecifiedBenchmarks();
    benchEffectsReportSlowest();
    benchmark::Shutdown();
    return 0;
}
