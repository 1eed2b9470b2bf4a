// The stand-alone scene view on a show of 500 scenes in ten zones and a
// controller of ten pages of 64 slots: "Add all" (clearing the pages the
// last run filled, then one entry per scene, page after page) and the
// view's rebuild of its tree. Target: under 20 ms each.
//
// Run: QT_QPA_PLATFORM=offscreen bench_sasceneview   (Release build)

#include "BenchSceneZones.h"
#include "CArea.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAloneSceneView.h"

#include <QApplication>
#include <QColor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int BenchZones = 10;
// Keep this at 64 or less, as there is one page of 64 slots per zone. The 500 scenes fill seven
// pages (448) and put the last 52 on the eighth.
constexpr int BenchScenesPerZone = 50;

struct BenchShow
{
    QtKvlStandAloneManager manager;
    BenchSceneZones project;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CSceneArchi>> scenes;
    CSAControllerDevice *device = nullptr;

    BenchShow()
    {
        for (int z = 0; z < BenchZones; ++z) {
            zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1").arg(z), QColor::fromHsv(z * 30, 200, 200)));
            for (int s = 0; s < BenchScenesPerZone; ++s) {
                auto scene = std::make_unique<CSceneArchi>(nullptr, zones.back().get(), 0u, false);
                scene->setName(QStringLiteral("Scene %1.%2").arg(z).arg(s));
                scenes.push_back(std::move(scene));
            }
        }
        CSAConfig *config = manager.newConfig(QStringLiteral("Bench"), -1);
        config->setManager(&project);
        manager.setCurrentConfig(config);
        device = new CSAControllerDevice(config, QStringLiteral("D"), QString());
        device->setMaxZones(BenchZones);
        manager.insertDeviceIntoConfig(config, device, -1);
        for (int p = 0; p < BenchZones; ++p)
            manager.insertPageIntoDevice(device, new CSADevicePage(device, QStringLiteral("P%1").arg(p + 1), 64), -1);
    }
    // Members are destroyed last to first, so the scenes and zones would go while the manager
    // still held entries made from them. The undo stack, which is not the show's own, and the
    // configurations are therefore emptied here, before any member goes.
    ~BenchShow()
    {
        clearUndoStack();
        manager.clearConfigurations();
    }
    // The callbacks keep this show's address and read its lists at each call, so the show must
    // outlive the view and stay where it is. Both benchmarks declare the show first, which
    // destroys it last.
    void wire(QtKvlStandAloneSceneView &view)
    {
        view.zones = [this]() {
            QList<CArea *> list;
            for (const auto &z : zones)
                list << z.get();
            return list;
        };
        view.zoneScenes = [this](CArea *zone) {
            QList<CSceneArchi *> list;
            for (const auto &s : scenes) {
                if (s->area() == zone)
                    list << s.get();
            }
            return list;
        };
        view.isUsableScene = [](const CSceneArchi *) { return true; };
        view.currentDevice = [this]() { return device; };
        view.currentPage = [this]() { return device->pageAt(0); };
        view.setPreselectedOnly(false);
    }
};

// The first pass finds the pages empty, while later ones also clear what the pass before put
// there, so a run of one pass measures less work.
void BM_AddAll(benchmark::State &state)
{
    BenchShow show;
    QtKvlStandAloneSceneView view;
    show.wire(view);
    int entries = 0;
    for (auto _ : state) {
        view.onAddAllButtonClicked();
        // The count and the emptying of the undo stack are kept out of the time. Emptying it each
        // pass keeps undo commands from piling up over a long run.
        state.PauseTiming();
        entries = show.device->entryCount();
        clearUndoStack();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);

void BM_RebuildView(benchmark::State &state)
{
    BenchShow show;
    QtKvlStandAloneSceneView view;
    show.wire(view);
    // Done once, ahead of the timed loop, so that each rebuild meets pages already holding the
    // scenes rather than empty ones.
    view.onAddAllButtonClicked();
    for (auto _ : state)
        view.updateView(false);
    state.counters["entries"] = show.device->entryCount();
}
BENCHMARK(BM_RebuildView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The benchmarks are registered before main starts but run only from RunSpecifiedBenchmarks,
    // by which time the application that their widgets need exists.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
