// Rebuilding the stand-alone scene tree for a show of 500 scenes in ten
// zones, with a current page and a selected controller holding some of
// them, so that every row works out its write mark. Target: under 20 ms.
// Also run with twice the scenes, and the growth is reported.
//
// Run: QT_QPA_PLATFORM=offscreen bench_sascenetree [scenes]   (Release build)

#include "BenchGrowth.h"
#include "BenchSceneZones.h"
#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "QtKvlSASceneTree.h"

#include <QApplication>
#include <QColor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The hues below step by 30 a zone, so the last of the ten gets 270; a thirteenth zone would ask
// for 360, past QColor's highest hue of 359.
constexpr int BenchZones = 10;
constexpr int BenchScenes = 500;
constexpr int BenchScenesMost = 100000;

void BM_RebuildSceneTree(benchmark::State &state)
{
    // Integer division drops the remainder, so 505 scenes make 50 a zone, and the lower bound of 1
    // means a size under 10 still builds ten scenes.
    const int scenesPerZone = qMax(1, int(state.range(0)) / BenchZones);
    BenchSceneZones project;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CSceneArchi>> scenes;
    for (int z = 0; z < BenchZones; ++z) {
        zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1").arg(z), QColor::fromHsv(z * 30, 200, 200)));
        for (int s = 0; s < scenesPerZone; ++s) {
            auto scene = std::make_unique<CSceneArchi>(nullptr, zones.back().get(), quint32(s % 4), false);
            scene->setName(QStringLiteral("Scene %1.%2").arg(z).arg(s));
            scenes.push_back(std::move(scene));
        }
    }
    auto config = std::make_unique<CSAConfig>(QStringLiteral("Bench"), QColor(Qt::red), QString());
    config->setManager(&project);
    auto *device = new CSAControllerDevice(config.get(), QStringLiteral("D"), QString());
    device->setDeviceType(0);
    config->insertDevice(device, -1);
    auto *page = new CSADevicePage(device, QStringLiteral("P1"), 1000);
    device->insertPage(page, -1);
    // The scenes lie zone after zone, so these indexes all fall in the first zone: with 50 a zone,
    // 0, 5 and so on up to 45 give ten entries.
    for (int s = 0; s < scenesPerZone; s += 5)
        page->addScene(new CSAConfigScene(scenes[size_t(s)].get(), 0), -1);

    QtKvlSASceneTree tree;
    // Each call walks the scenes of all zones, so 500 comparisons find one zone's 50. With the
    // zone count fixed, this grows in step with the show.
    tree.listedScenes = [&](CArea *zone) {
        QList<CSceneArchi *> list;
        for (const auto &s : scenes) {
            if (s->area() == zone)
                list << s.get();
        }
        return list;
    };
    tree.currentPage = [page]() { return page; };
    tree.selectedDevice = [device]() -> CSADeviceInterface * { return device; };
    int rows = 0;
    for (auto _ : state) {
        // Clearing is part of the measured time; without it the zones appended by earlier passes
        // would pile up.
        tree.clearTree();
        for (const auto &zone : zones)
            tree.appendZone(zone.get());
        rows = tree.model()->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    int sceneRows = 0;
    for (int r = 0; r < tree.model()->rowCount(); ++r)
        sceneRows += tree.model()->rowCount(tree.model()->index(r, 0));
    state.counters["zones"] = rows;
    state.counters["scenes"] = sceneRows;
    // The rows go while the page and device still exist, since the callbacks above hand out bare
    // pointers to them. The configuration then goes before the scenes and the project it was
    // given.
    tree.clearTree();
    config.reset();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Read after Initialize, which takes the benchmark library's own flags out of argv.
    const int scenes = BenchGrowth::size(argc, argv, BenchScenes, BenchScenesMost);
    BenchGrowth::registerAtTwoSizes({{"BM_RebuildSceneTree", BM_RebuildSceneTree}}, scenes, benchmark::kMillisecond);
    BenchGrowth::run();
    benchmark::Shutdown();
    return 0;
}
