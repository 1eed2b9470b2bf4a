// The trigger tab view on a controller with 500 calendar rules, offscreen:
// one rebuild of the month calendar (42 day cells, each asking which rules
// fire) and the construction of a day list (every firing rule's actions
// sorted by time; its teardown is not timed). Targets: under 10 ms a month and 5 ms a day.
// Both also run with twice the rules, and the growth is reported.
//
// The rules fire by a plain date test of their calendar trigger (every
// day, one date, or a weekday), standing in for the stand-alone manager's.
//
// Run: bench_triggerviews [rules]   (Release build)

#include "BenchGrowth.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CScene.h"
#include "CTimeTrigger.h"
#include "QCalendarGrid.h"
#include "QTimeTriggerList.h"
#include "QTimeTriggerListDialog.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

constexpr int RuleCount = 500;
constexpr int RuleCountMost = 50000;

bool firesOnDate(const CTimeTrigger *t, const QDate &date)
{
    int month = 0;
    int day = 0;
    t->getFirstDate(month, day);
    switch (t->getSecondMode()) {
    case CTimeTrigger::DateEveryDay:
        return true;
    case CTimeTrigger::DateOnce:
        return date.month() == month && date.day() == day;
    default:
        return date.dayOfWeek() == day % 7 + 1;
    }
}

struct Setup
{
    QtKvlStandAloneManager manager;
    std::vector<std::unique_ptr<CScene>> scenes;
    CSAControllerDevice *device = nullptr;
    int size = 0;

    explicit Setup(int rules)
        : size(rules)
    {
        CSAConfig *config = manager.newConfig(QStringLiteral("Bench"), -1);
        manager.setCurrentConfig(config);
        device = new CSAControllerDevice(nullptr, QStringLiteral("Bench"), QString());
        device->setDeviceType(4);
        manager.insertDeviceIntoConfig(config, device, -1);
        auto *page = new CSADevicePage(nullptr, QStringLiteral("Zone"), 64);
        manager.insertPageIntoDevice(device, page, -1);
        for (int i = 0; i < 8; ++i) {
            scenes.push_back(std::make_unique<CScene>());
            scenes.back()->setName(QStringLiteral("Scene %1").arg(i + 1));
            manager.addSceneToPage(new CSAConfigScene(scenes.back().get()), page, -1);
        }
        for (int i = 0; i < rules; ++i) {
            auto *rule = new CSATrigger(QStringLiteral("Rule %1").arg(i + 1), 0);
            rule->event()->setType(CSATriggerCondition::Time);
            CTimeTrigger *t = rule->event()->timeTrigger();
            const int dateMode = i % 3 == 0 ? CTimeTrigger::DateEveryDay
                                            : (i % 3 == 1 ? CTimeTrigger::DateOnce : CTimeTrigger::DateRange);
            t->setModes(i % 5 == 0 ? CTimeTrigger::TimeSun : CTimeTrigger::TimeOnce, dateMode);
            t->setTime((i * 7) % 24, (i * 13) % 60);
            t->setFirstDate(i % 12 + 1, i % 28 + 1);
            auto *action = new CSATriggerAction(i % 2 == 0 ? 4 : 7);
            action->setZone(page);
            action->setScene(page->sceneAt(i % 8));
            rule->addAction(action, -1);
            device->insertTrigger(rule, -1);
        }
        TriggerViewServices &s = triggerViewServices();
        s.triggersOfDeviceOnDate = [](const CSAControllerDevice *d, const QDate &date) {
            QList<CSATrigger *> rules;
            for (int i = 0; i < d->triggerCount(false); ++i) {
                CSATrigger *rule = d->triggerAt(i);
                if (rule->event() && firesOnDate(rule->event()->timeTrigger(), date))
                    rules.append(rule);
            }
            return rules;
        };
        s.timeTriggerFiresOn = [](const CTimeTrigger *t, const QDate &date) { return firesOnDate(t, date); };
        s.sunriseTime = [](const QDate &) { return QTime(6, 40); };
        s.sunsetTime = [](const QDate &) { return QTime(20, 5); };
        s.currentController = [this] { return device; };
    }
};

std::unique_ptr<Setup> g_setup;

// The controller of that many rules (one stand-alone manager at a time).
Setup *setupOf(int rules)
{
    return BenchGrowth::setUpOfSize(g_setup, rules);
}

void BM_CalendarMonth(benchmark::State &state)
{
    Setup *setup = setupOf(int(state.range(0)));
    QCalendarGrid grid;
    grid.resize(700, 520);
    grid.setDevice(setup->device);
    grid.setDate(QDate(2026, 6, 15));
    for (auto _ : state) {
        grid.refresh();
        QPixmap shot = grid.grab();
        benchmark::DoNotOptimize(shot);
    }
}

void BM_DayList(benchmark::State &state)
{
    setupOf(int(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        auto *dialog = new QTimeTriggerListDialog(QDate(2026, 6, 15));
        lines = dialog->list()->lineCount();
        benchmark::DoNotOptimize(lines);
        // Building the list is measured, not taking it down.
        state.PauseTiming();
        delete dialog;
        QCoreApplication::removePostedEvents(nullptr);
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int rules = BenchGrowth::size(argc, argv, RuleCount, RuleCountMost);
    BenchGrowth::registerAtTwoSizes({{"BM_CalendarMonth", BM_CalendarMonth}, {"BM_DayList", BM_DayList}}, rules,
                                    benchmark::kMillisecond);
    BenchGrowth::run();
    benchmark::Shutdown();
    g_setup.reset();
    return 0;
}
