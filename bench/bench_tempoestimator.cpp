// Cost of the tempo estimate of an audio file: feeding one minute of a
// 44.1 kHz mono click track (what the load worker does per file, after
// mixing the channels) and the estimate itself, which grows with the
// length of the piece, and the cost at odd sample rates.
//
// Run: bench_tempoestimator [--benchmark_filter=...]

#include "TempoEstimator.h"

#include <QVector>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QVector<float> tempoBenchClicks(double seconds)
{
    const int rate = 44100;
    QVector<float> samples(int(seconds * rate), 0.0f);
    const double period = 60.0 / 120.0 * rate;
    for (int beat = 0; beat * period < samples.size(); ++beat) {
        const int start = int(beat * period);
        for (int j = 0; j < 600 && start + j < samples.size(); ++j)
            samples[start + j] = float(std::sin(j * 0.3) * std::exp(-j / 150.0));
    }
    return samples;
}

void BM_TempoFeedOneMinute(benchmark::State &state)
{
    const QVector<float> samples = tempoBenchClicks(60.0);
    for (auto _ : state) {
        TempoEstimator estimator(44100.0f);
        for (int from = 0; from < samples.size(); from += 1000)
            estimator.process(samples.constData() + from, qMin(1000, samples.size() - from));
        benchmark::DoNotOptimize(estimator.frameCount());
    }
    state.SetItemsProcessed(state.iterations() * samples.size());
}
BENCHMARK(BM_TempoFeedOneMinute)->Unit(benchmark::kMillisecond);

void BM_TempoEstimate(benchmark::State &state)
{
    const QVector<float> samples = tempoBenchClicks(double(state.range(0)));
    TempoEstimator fed(44100.0f);
    fed.process(samples.constData(), samples.size());
    for (auto _ : state) {
        TempoEstimator estimator = fed;
        benchmark::DoNotOptimize(estimator.estimateTempo());
    }
}
BENCHMARK(BM_TempoEstimate)->Arg(10)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

// Feeding and estimating 120,000 samples at odd rates: rates outside 8 to
// 192 kHz are refused at once, rates inside cost what their audio lasts
// (120,000 samples are 15 s at 8 kHz, 0.6 s at 192 kHz).
void BM_TempoOddRate(benchmark::State &state)
{
    const QVector<float> samples = tempoBenchClicks(120000.0 / 44100.0);
    const float rate = float(state.range(0));
    for (auto _ : state) {
        TempoEstimator estimator(rate);
        estimator.process(samples.constData(), samples.size());
        benchmark::DoNotOptimize(estimator.estimateTempo());
    }
}
BENCHMARK(BM_TempoOddRate)
    ->Arg(1)
    ->Arg(183)
    ->Arg(7999)
    ->Arg(8000)
    ->Arg(11025)
    ->Arg(44101)
    ->Arg(192000)
    ->Arg(192001)
    ->Arg(1000000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
