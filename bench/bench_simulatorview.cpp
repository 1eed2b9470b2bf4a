// Cost of the simulator view's refresh at the engine's rate: 8 controller
// cards whose selected page holds 255 playing entries. The refresh keeps the
// cards and grids in step with the configuration and reads every button's
// play state and progress under the process lock, hidden and on screen; the
// paint variant also draws what a 1280 x 900 view shows of it.
//
// Run: QT_QPA_PLATFORM=offscreen bench_simulatorview [--benchmark_filter=...]

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "QSceneGrid.h"
#include "QtKvlSimDeviceItemWidget.h"
#include "QtKvlSimDeviceListWidget.h"
#include "QtKvlSimulatorView.h"
#include "QtKvlStandAloneManager.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBenchCards = 8;
constexpr int kBenchEntries = 255;

class BenchScene : public CSceneArchi
{
public:
    BenchScene(CArea *zone, int index)
        : CSceneArchi(nullptr, zone, 0, false)
    {
        setName(QStringLiteral("Scene %1").arg(index));
        setFadeIn(KVLTime(0, 0, 400));
    }
    KVLTime getDuration() override { return KVLTime(250); }
};

struct BenchSimulation
{
    QtKvlStandAloneManager manager;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<BenchScene>> scenes;
    QList<CSAConfigScene *> entries;

    BenchSimulation()
    {
        manager.clearConfigurations();
        CSAConfig *config = manager.newConfig(QStringLiteral("Bench"), -1);
        manager.setCurrentConfig(config);
        for (int c = 0; c < kBenchCards; ++c) {
            auto *controller = new CSAControllerDevice(nullptr, QStringLiteral("Controller %1").arg(c + 1), QString());
            manager.insertDeviceIntoConfig(config, controller, -1);
            zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1").arg(c + 1)));
            auto *page = new CSADevicePage(nullptr, QStringLiteral("Page"), 0);
            manager.insertPageIntoDevice(controller, page, -1);
            for (int e = 0; e < kBenchEntries; ++e) {
                scenes.push_back(std::make_unique<BenchScene>(zones.back().get(), e));
                auto *entry = new CSAConfigScene(scenes.back().get(), 0);
                if (!manager.addSceneToPage(entry, page, -1)) {
                    delete entry;
                    continue;
                }
                // Every entry plays, a few ticks apart.
                entry->start(KVLTime(e % 40));
                entries.append(entry);
            }
        }
    }
    ~BenchSimulation() { manager.clearConfigurations(); }

    // The entries one tick on, as the engine moves them.
    void advance()
    {
        for (CSAConfigScene *entry : qAsConst(entries))
            entry->advance();
    }
};

bool checkShown(benchmark::State &state, const QtKvlSimulatorView &view, const BenchSimulation &sim)
{
    const QtKvlSimDeviceListWidget *list = view.deviceListWidget();
    int buttons = 0;
    for (int c = 0; c < list->cardCount(); ++c)
        buttons += list->cardAt(c)->sceneGrid()->count();
    if (list->cardCount() != kBenchCards || buttons != sim.entries.size()
        || sim.entries.size() != kBenchCards * kBenchEntries) {
        state.SkipWithError("the simulation is not shown whole");
        return false;
    }
    return true;
}

void BM_SimulatorRefresh(benchmark::State &state)
{
    BenchSimulation sim;
    QtKvlSimulatorView view;
    view.resize(1280, 900);
    view.refresh();
    if (!checkShown(state, view, sim))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        sim.advance();
        state.ResumeTiming();
        view.onPeriodicUpdate();
    }
    state.counters["buttons"] = double(sim.entries.size());
}
BENCHMARK(BM_SimulatorRefresh)->Unit(benchmark::kMillisecond);

// The refresh with the view on screen (the paint that follows it is left
// out of the timing).
void BM_SimulatorRefreshShown(benchmark::State &state)
{
    BenchSimulation sim;
    QtKvlSimulatorView view;
    view.resize(1280, 900);
    view.show();
    view.refresh();
    QApplication::processEvents();
    if (!checkShown(state, view, sim))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        sim.advance();
        view.repaint();
        state.ResumeTiming();
        view.onPeriodicUpdate();
    }
}
BENCHMARK(BM_SimulatorRefreshShown)->Unit(benchmark::kMillisecond);

void BM_SimulatorRefreshAndPaint(benchmark::State &state)
{
    BenchSimulation sim;
    QtKvlSimulatorView view;
    view.resize(1280, 900);
    view.show();
    view.refresh();
    QApplication::processEvents();
    if (!checkShown(state, view, sim))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        sim.advance();
        state.ResumeTiming();
        view.onPeriodicUpdate();
        view.repaint();
    }
}
BENCHMARK(BM_SimulatorRefreshAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
