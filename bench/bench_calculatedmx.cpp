// Cost of the project's DMX calculation in one engine tick: every fixture's
// record written into the universe buffers, at 16 and 100 universes, each
// universe filled with 8 moving heads (16 channels) and 128 RGB fixtures.
// The figure to watch is the CPU time per universe frame (counter
// "us_per_universe", printed with a unit "s" that stands for microseconds).
//
// Run: bench_calculatedmx [--benchmark_filter=...]

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QKvlColor.h"

#include <QCoreApplication>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times repeated CalculateDmx calls on a project that is filled once, before the timed loop. Two
// profiles are built from full-range channels, and the fixtures of every universe share them
// through raw pointers. The live values are also set only once, so each iteration calculates from
// the same input.
CFXLChannel *benchCalcChannel(int type, int presetType)
{
    return CFXLCodeProfile::fullRangeChannel(type, presetType);
}

// 16-bit pan and tilt, dimmer, shutter, RGBW, wheels and the rest.
std::unique_ptr<CFXLFixture> benchCalcMovingHead()
{
    // The numbers given to pair are positions in the channel list passed to profile below: pan at
    // 0 with its fine channel at 1, tilt at 2 and 3. Reordering these four in the list means
    // changing the numbers too.
    CFXLChannel *pan = benchCalcChannel(1, 63);
    CFXLChannel *panFine = benchCalcChannel(1, 63);
    CFXLChannel *tilt = benchCalcChannel(2, 64);
    CFXLChannel *tiltFine = benchCalcChannel(2, 64);
    CFXLCodeProfile::pair(pan, 0, panFine, 1);
    CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
    return std::unique_ptr<CFXLFixture>(CFXLCodeProfile::profile(
        QStringLiteral("Bench/Head.fxl2"),
        {pan, panFine, tilt, tiltFine, benchCalcChannel(7, 4), benchCalcChannel(15, 20), benchCalcChannel(25, 65),
         benchCalcChannel(26, 66), benchCalcChannel(27, 67), benchCalcChannel(31, 78), benchCalcChannel(10, 1),
         benchCalcChannel(11, 7), benchCalcChannel(12, 9), benchCalcChannel(13, 12), benchCalcChannel(14, 24),
         benchCalcChannel(40, 0)}));
}

std::unique_ptr<CFXLFixture> benchCalcRgb()
{
    return std::unique_ptr<CFXLFixture>(CFXLCodeProfile::profile(
        QStringLiteral("Bench/Rgb.fxl2"), {benchCalcChannel(25, 65), benchCalcChannel(26, 66), benchCalcChannel(27, 67)}));
}

void BM_CalculateDmx(benchmark::State &state)
{
    const int universes = int(state.range(0));
    CShow::maxUniverse = 100;
    auto head = benchCalcMovingHead();
    auto rgb = benchCalcRgb();
    auto project = std::make_unique<CTrovaPro2Project>();
    project->setNumberOfUniverses(universes);
    int fixtureCount = 0;
    for (int u = 1; u <= universes; ++u) {
        // The addresses fill the universe exactly: the heads take 1 to 128 (8 x 16), the first RGB
        // fixture starts at 129 and the last at 510, ending on 512.
        int address = 1;
        for (int i = 0; i < 8; ++i, address += 16) {
            auto *f = new CTrovaPro2DmxFixture(head.get());
            const CDmxAddr at{quint16(address), quint8(u)};
            f->setAddress(&at);
            project->AddFixture(f);
            CDmxFixtureData *d = project->getLiveData(f);
            d->setColor(QKvlColor(1.0f, 0.5f, 0.25f, 1.0f), -1);
            d->setIntensity(0.8f, -1);
            d->setBeamPosition(QPointF(0.3, 0.7), -1);
            d->setShutter(2, -1);
            ++fixtureCount;
        }
        for (int i = 0; i < 128; ++i, address += 3) {
            auto *f = new CTrovaPro2DmxFixture(rgb.get());
            const CDmxAddr at{quint16(address), quint8(u)};
            f->setAddress(&at);
            project->AddFixture(f);
            CDmxFixtureData *d = project->getLiveData(f);
            d->setColor(QKvlColor(float(i) / 128.0f, 0.2f, 1.0f, 1.0f), -1);
            d->setIntensity(1.0f, -1);
            ++fixtureCount;
        }
    }
    for (auto _ : state) {
        project->CalculateDmx();
        benchmark::DoNotOptimize(project->getUniverseBuffer(0)[0]);
        benchmark::ClobberMemory();
    }
    state.counters["fixtures"] = fixtureCount;
    // The rate is universes x 1e-6 x iterations over the measured seconds, and kInvert turns it
    // upside down. With 16 universes and 800 us an iteration, 16e-6 / 800e-6 = 0.02, shown as 50.
    state.counters["us_per_universe"] =
        benchmark::Counter(double(universes) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The project goes while both profiles are still alive, since its fixtures were given raw
    // pointers to them.
    project.reset();
}

// Process CPU time also counts work done on other threads, which the CPU time of the calling
// thread alone would miss.
BENCHMARK(BM_CalculateDmx)->Arg(16)->Arg(100)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
