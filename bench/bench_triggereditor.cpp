// The trigger rule editor on a controller with 500 rules (an event, a
// condition and two actions each): opening the dialog (working copies, the
// rule list, the first rule in the panel) and selecting each rule in turn
// (the panel rebuilding its rows). Targets: under 300 ms to open, under
// 20 ms a switch.
//
// Run: QT_QPA_PLATFORM=offscreen bench_triggereditor   (Release build)

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"

#include <QApplication>
#include <QColor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BenchRules = 500;

struct BenchEditorSetUp
{
    BenchEditorSetUp()
    {
        config = new CSAConfig(QStringLiteral("Bench"), QColor(Qt::white), QString());
        manager.insertConfig(config, -1);
        device = new CSAControllerDevice(config, QStringLiteral("Main"), QString());
        device->setDeviceType(4);
        device->setNativeTsa(true);
        config->insertDevice(device, -1);
        auto *page = new CSADevicePage(device, QStringLiteral("Zone 1"), 8);
        device->insertPage(page, -1);
        for (int i = 0; i < BenchRules; ++i) {
            auto *rule = new CSATrigger(QStringLiteral("Rule %1").arg(i), int(CSATrigger::User));
            device->insertTrigger(rule, -1);
            rule->event()->setTrigger(rule);
            rule->event()->setType(i % 2 ? CSATriggerCondition::ShowLoaded : CSATriggerCondition::PortPressed);
            auto *condition = new CSATriggerCondition(CSATriggerCondition::ZonePlaying);
            condition->setZone(page);
            rule->addCondition(condition, -1);
            auto *start = new CSATriggerAction(i % 3 ? CSATriggerAction::StartNextScene : CSATriggerAction::DimmerSet);
            start->setZone(page);
            start->setValue(50);
            rule->addAction(start, -1);
            rule->addAction(new CSATriggerAction(CSATriggerAction::BlackoutToggle), -1);
        }
    }

    QtKvlStandAloneManager manager;
    CSAConfig *config = nullptr;
    CSAControllerDevice *device = nullptr;
};

void BM_OpenTriggerEditor(benchmark::State &state)
{
    BenchEditorSetUp setUp;
    for (auto _ : state) {
        QtKvlTSATriggerEditingDialog dialog(setUp.device);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.table()->model()->rowCount());
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
    state.counters["rules"] = BenchRules;
}
BENCHMARK(BM_OpenTriggerEditor)->Unit(benchmark::kMillisecond);

void BM_SelectEachRule(benchmark::State &state)
{
    BenchEditorSetUp setUp;
    QtKvlTSATriggerEditingDialog dialog(setUp.device);
    dialog.show();
    QApplication::processEvents();
    QtKvlTSATriggerListTable *table = dialog.table();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % BenchRules;
        // As a click does: the selection model picks the row.
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        benchmark::DoNotOptimize(table->selectedTriggers().size());
    }
}
BENCHMARK(BM_SelectEachRule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
