// One engine tick of the stand-alone simulation at full size: the current
// configuration holds 8 controllers of 16 pages of 32 scene entries, each
// page its own zone of 4 RGB pars; 4 entries play on every page (512 in
// all), each scene giving its zone's pars a colour and a level. The tick
// takes the queued requests (with Arg 1, one exclusive stop of a playing
// entry on every tick), the ended entries, and lets every controller advance its
// playing entries into the output records. Target: under 1 ms a tick.
//
// Run: bench_standalonesimulation [--benchmark_filter=...]   (Release build)

#include "BenchProfiles.h"
#include "BenchStats.h"

#include "CArea.h"
#include "CDmxFixture.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "QKvlColor.h"
#include "QtKvlStandAloneManager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Controllers = 8;
constexpr int PagesPerController = 16;
constexpr int EntriesPerPage = 32;
constexpr int PlayingPerPage = 4;
constexpr int ParsPerZone = 4;

// A scene of 10 s that gives its zone's pars one colour and a level that
// follows the scene's time.
class BenchLevelScene : public CSceneArchi
{
public:
    BenchLevelScene(CArea *zone, const std::vector<CFixture *> &pars, float hue)
        : CSceneArchi(nullptr, zone, 0, false), m_pars(pars), m_colour(QColor::fromHsvF(hue, 1.0, 1.0))
    {
    }
    void tick() override
    {
        const float level = float(getCurrentTime().toTicks() % 250) / 250.0f;
        for (CFixture *par : m_pars) {
            CDmxFixtureData *d = CDmxFixtureData::getMapEntry(getFixtureDatas(), par);
            d->setColor(m_colour, -1);
            d->setIntensity(level, -1);
        }
    }
    KVLTime getDuration() override { return KVLTime(250); }

private:
    std::vector<CFixture *> m_pars;
    QKvlColor m_colour;
};

struct BenchShow
{
    std::unique_ptr<CFXLFixture> profile = BenchProfiles::rgbPar();
    std::vector<std::unique_ptr<CFixture>> pars;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<BenchLevelScene>> scenes;
    QtKvlStandAloneManager manager;
    std::vector<CSAConfigScene *> playing;
    CFixtureDataMap output;
    int entries = 0;

    BenchShow()
    {
        manager.clearConfigurations();
        CSAConfig *config = manager.newConfig(QStringLiteral("Bench"), -1);
        manager.setCurrentConfig(config);
        int address = 1;
        for (int c = 0; c < Controllers; ++c) {
            auto *controller = new CSAControllerDevice(nullptr, QStringLiteral("Controller %1").arg(c), QString());
            manager.insertDeviceIntoConfig(config, controller, -1);
            for (int p = 0; p < PagesPerController; ++p) {
                zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1.%2").arg(c).arg(p)));
                CArea *zone = zones.back().get();
                std::vector<CFixture *> zonePars;
                for (int f = 0; f < ParsPerZone; ++f) {
                    auto *par = new CDmxFixture(profile.get());
                    const CDmxAddr at{quint16((address - 1) % 510 + 1), quint8((address - 1) / 510 + 1)};
                    par->setAddress(&at);
                    address += 3;
                    pars.emplace_back(par);
                    zonePars.push_back(par);
                }
                auto *page = new CSADevicePage(nullptr, zone->getName(), 0);
                manager.insertPageIntoDevice(controller, page, -1);
                for (int e = 0; e < EntriesPerPage; ++e) {
                    scenes.push_back(std::make_unique<BenchLevelScene>(zone, zonePars, float(e) / EntriesPerPage));
                    auto *entry = new CSAConfigScene(scenes.back().get(), 0);
                    manager.addSceneToPage(entry, page, -1);
                    ++entries;
                    // Several entries of a zone play at once only when
                    // started directly.
                    if (e < PlayingPerPage) {
                        controller->startEntry(entry);
                        playing.push_back(entry);
                    }
                }
            }
        }
    }
    ~BenchShow()
    {
        manager.clearConfigurations();
        CDmxFixtureData::deleteMap(output);
    }
};

void BM_StandAloneSimulationTick(benchmark::State &state)
{
    BenchShow show;
    const bool withRequests = state.range(0) != 0;
    // Ticks before the measure: every record exists.
    for (int i = 0; i < 10; ++i) {
        CDmxFixtureData::beginTrustedPass();
        show.manager.advance(show.output);
        CDmxFixtureData::endTrustedPass();
    }
    std::vector<double> ticks;
    size_t next = 0;
    CSAConfigScene *stopped = nullptr;
    for (auto _ : state) {
        if (withRequests) {
            // One playing entry is stopped by a queued request in the tick
            // measured, and started again (directly) before the next one.
            if (stopped)
                stopped->page()->device()->startEntry(stopped);
            stopped = show.playing[next++ % show.playing.size()];
            show.manager.removePlayingScene(stopped, true);
        }
        const double from = BenchStats::threadCpuUs();
        // As in the engine tick: the records' layouts are checked once.
        CDmxFixtureData::beginTrustedPass();
        CDmxFixtureData::clearMap(show.output);
        show.manager.advance(show.output);
        CDmxFixtureData::endTrustedPass();
        ticks.push_back(BenchStats::threadCpuUs() - from);
        benchmark::DoNotOptimize(show.output.size());
    }
    state.counters["entries"] = show.entries;
    state.counters["playing"] = show.manager.getPlayingScenes(nullptr).size();
    state.counters["p50_us"] = BenchStats::percentile(ticks, 0.5);
    state.counters["p99_us"] = BenchStats::percentile(ticks, 0.99);
    state.counters["max_us"] = BenchStats::percentile(ticks, 1.0);
}
BENCHMARK(BM_StandAloneSimulationTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
