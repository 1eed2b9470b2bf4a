// The trigger rules of one controller with 1,000 rules of mixed kinds
// (events of every kind, a condition each, actions of every kind, DALI
// commands, DMX inputs and dimming by a held port): read from the
// project's bytes, checked as the trigger report checks them, and turned
// into the snapshot the show writer reads (device expressions and
// variables). The whole pass is to stay under 50 ms. Each pass also runs
// at twice the number of rules, and the growth is reported.
//
// Run: bench_triggerrules [rules] [--benchmark_filter=...]   (Release build)

#include "BenchGrowth.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSATriggerSnapshot.h"
#include "CSAVariable.h"
#include "CScene.h"
#include "ISAProjectScenes.h"
#include "sDaliCommand.h"

#include <QColor>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int BenchRulesCount = 1000;
constexpr int BenchRulesMost = 50000;

// Two zones of ten scenes.
class BenchRulesScenes : public ISAProjectScenes
{
public:
    // Zones, scenes and their owners are filled in step: scene s of zone z lands at index z * 10 +
    // s, and zoneOf holds its zone at the same index. Scene 3 of zone 1 is scenes[13], with
    // zoneOf[13] pointing to zones[1].
    BenchRulesScenes()
    {
        for (int z = 0; z < 2; ++z) {
            zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Zone %1").arg(z)));
            for (int s = 0; s < 10; ++s) {
                auto scene = std::make_unique<CScene>();
                scene->setName(QStringLiteral("Scene %1.%2").arg(z).arg(s));
                // The plain pointer stays valid when the zones vector grows, since that moves the
                // unique_ptr and not the CArea it owns.
                zoneOf.push_back(zones.back().get());
                scenes.push_back(std::move(scene));
            }
        }
    }
    // A linear search over the 20 scenes, giving null for an unknown uuid. The scene stays owned
    // by this object.
    CScene *loadScene(const QString &uuid) const override
    {
        for (const auto &s : scenes) {
            if (s->getUuid() == uuid)
                return s.get();
        }
        return nullptr;
    }
    CArea *zoneOfScene(const CScene *scene) const override
    {
        for (size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i].get() == scene)
                return zoneOf[i];
        }
        return nullptr;
    }
    int kindOfScene(const CScene *) const override { return 0; }

    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CScene>> scenes;
    std::vector<CArea *> zoneOf;
};

// Holds the saved bytes together with the scenes that loaded configurations point to, so a project
// must outlive whatever load() returned from it.
struct BenchRulesProject
{
    BenchRulesScenes scenes;
    std::vector<std::unique_ptr<CSAVariable>> variables;
    QByteArray bytes;

    // Builds the configuration in memory, writes it to bytes and lets it go at the end of the
    // constructor. The benchmarks work on copies read back by load().
    explicit BenchRulesProject(int ruleCount)
    {
        for (int i = 0; i < 4; ++i)
            variables.push_back(std::make_unique<CSAVariable>(QStringLiteral("var%1").arg(i), 0));
        CSAConfig config(QStringLiteral("Bench"), QColor(Qt::white), QString());
        config.setManager(&scenes);
        auto *device = new CSAControllerDevice(&config, QStringLiteral("Main"), QString());
        device->setDeviceType(4);
        device->setNativeTsa(true);
        config.insertDevice(device, -1);
        QList<CSADevicePage *> pages;
        for (int p = 0; p < 2; ++p) {
            auto *page = new CSADevicePage(device, QStringLiteral("Page %1").arg(p), 16);
            device->insertPage(page, -1);
            for (int s = 0; s < 10; ++s) {
                // The same numbering as in BenchRulesScenes: entry 3 of page 1 takes scenes[13],
                // so a page holds the ten scenes of one zone.
                auto *entry = new CSAConfigScene(scenes.scenes[size_t(p * 10 + s)].get(), 0);
                page->addScene(entry, -1);
                entry->setPage(page);
            }
            pages.append(page);
        }
        // All variety comes from the rule number, so a given count yields the same rules in each
        // run. Rule 13 gets page 1 and its entry 3, event type 13 and condition type 20.
        for (int r = 0; r < ruleCount; ++r) {
            auto *rule = new CSATrigger(QStringLiteral("Rule %1").arg(r), CSATrigger::User);
            device->insertTrigger(rule, -1);
            CSADevicePage *page = pages.at(r % 2);
            CSAConfigScene *entry = page->sceneAt(r % 10);
            CSATriggerCondition *event = rule->event();
            event->setType(r % 24);
            // The fifth field runs from 0 to 1439 and starts over at rule 1440.
            event->setTimeText(QStringLiteral("4,2,0,0,%1,0,0,0,0,0").arg(r % 1440));
            event->port().setValueAndMask(uint16_t(r), 0x3);
            // Zone, scene, button, variable and DMX address are filled in whatever the event's
            // type is, so the type cycle needs no case of its own here.
            event->setZone(page);
            event->setScene(entry);
            event->setButtonIndex(r % 4);
            event->setVariable(variables[size_t(r % 4)].get());
            // Keeps the address within 1 to 512: rule 511 gets 512 and rule 512 gets 1 again.
            event->dmxIn().setAddress(r % 512 + 1);
            // Shifted by seven, so a rule's condition never has the type of its event: rule 20 has
            // event type 20 and condition type 27 % 24 = 3.
            auto *condition = new CSATriggerCondition((r + 7) % 24);
            rule->addCondition(condition);
            condition->setZone(page);
            condition->setScene(entry);
            // The event's DMX input has a fixed address while the condition's takes it from a
            // variable, so both forms occur in each rule.
            condition->dmxIn().setAddressVariable(variables[size_t(r % 4)].get());
            for (int k = 0; k < 3; ++k) {
                // Three consecutive types per rule: rule 0 has 0 to 2, rule 14 has 42 to 44, and
                // rule 15 starts over. Fifteen rules thus cover the 45 types once.
                const int type = (r * 3 + k) % 45;
                auto *action = new CSATriggerAction(type);
                rule->addAction(action);
                action->setZone(page);
                action->setScene(entry);
                action->setValue(r % 100);
                action->setText(QStringLiteral("message %1").arg(r));
                // Types 11 to 22 vary their source by position, the others keep 0. Rule 4 has
                // types 12, 13 and 14 with sources 0, 1 and 2.
                action->setValueSource(type >= 11 && type <= 22 ? k % 3 : 0);
                action->setValueVariable(variables[size_t(k)].get());
                action->dmxIn().setAddress(k + 1);
                action->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, r % 4)}, 5 + k, 0, r));
            }
        }
        QXmlStreamWriter writer(&bytes);
        writer.setAutoFormatting(true);
        writer.writeStartElement(QStringLiteral("SHWFILE"));
        config.save(writer);
        writer.writeEndElement();
    }

    // Each call parses the bytes anew into a configuration of its own, which the caller owns.
    std::unique_ptr<CSAConfig> load() const
    {
        auto config = std::make_unique<CSAConfig>(QString(), QColor(Qt::white), QString());
        // The scenes are handed over by pointer and not copied. The cast is needed because load()
        // is const and setManager was given a non-const object when saving too.
        config->setManager(const_cast<BenchRulesScenes *>(&scenes));
        QXmlStreamReader reader(bytes);
        // Skips the SHWFILE wrapper and leaves the reader on the start element that load takes
        // over. A parse error also ends the loop, as atEnd() is then true.
        while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("KVLTLCONFIG")))
            reader.readNext();
        config->load(reader);
        return config;
    }
};

// The project of that many rules, made once.
BenchRulesProject &benchRulesProject(int rules)
{
    static std::map<int, std::unique_ptr<BenchRulesProject>> projects;
    // The slot is null on the first request for a size. Later requests find the project made, so
    // the benchmarks share it.
    std::unique_ptr<BenchRulesProject> &project = projects[rules];
    if (!project)
        project = std::make_unique<BenchRulesProject>(rules);
    return *project;
}

// Every event, condition and action checked for errors and for warnings.
int benchRulesValidate(const CSAControllerDevice *device)
{
    // An entry counts twice if it fails both checks, so a rule with one event, one condition and
    // three actions adds at most 10.
    int failures = 0;
    for (int i = 0; i < device->triggerCount(false); ++i) {
        const CSATrigger *rule = device->triggerAt(i);
        bool ok = true;
        // The data is taken once and serves both checks, first for errors and then for warnings.
        const sTriggerConditionData event = rule->event()->data();
        event.validate(ok, true, false);
        failures += ok ? 0 : 1;
        event.validate(ok, false, true);
        failures += ok ? 0 : 1;
        for (int c = 0; c < rule->conditionCount(); ++c) {
            const sTriggerConditionData data = rule->conditionAt(c)->data();
            data.validate(ok, true, false);
            failures += ok ? 0 : 1;
            data.validate(ok, false, true);
            failures += ok ? 0 : 1;
        }
        for (int a = 0; a < rule->actionCount(); ++a) {
            const sTriggerActionData data = rule->actionAt(a)->data();
            data.validate(ok, true);
            failures += ok ? 0 : 1;
            data.validate(ok, false);
            failures += ok ? 0 : 1;
        }
    }
    return failures;
}

// The device is borrowed from the configuration and valid as long as that lives. Null if the first
// device is not a controller.
CSAControllerDevice *benchRulesDevice(CSAConfig &config)
{
    return dynamic_cast<CSAControllerDevice *>(config.deviceAt(0));
}

void BM_LoadRules(benchmark::State &state)
{
    // Fetched before the loop, so building and saving the project is not timed.
    const BenchRulesProject &project = benchRulesProject(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CSAConfig> config = project.load();
        benchmark::DoNotOptimize(config.get());
        // Deleting the configuration is no part of the pass.
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
    state.counters["rules"] = double(state.range(0));
}

void BM_ValidateRules(benchmark::State &state)
{
    // Loaded once outside the timed loop; the variable must stay in scope because device points
    // into it.
    const std::unique_ptr<CSAConfig> config = benchRulesProject(int(state.range(0))).load();
    const CSAControllerDevice *device = benchRulesDevice(*config);
    for (auto _ : state)
        benchmark::DoNotOptimize(benchRulesValidate(device));
}

void BM_SnapshotRules(benchmark::State &state)
{
    const std::unique_ptr<CSAConfig> config = benchRulesProject(int(state.range(0))).load();
    const CSAControllerDevice *device = benchRulesDevice(*config);
    int variables = 0;
    for (auto _ : state) {
        // Kept on the heap so that reset() can destroy it while the clock is stopped; a plain
        // local would be destroyed with timing running.
        auto snapshot = std::make_unique<CSATriggerSnapshot>(CSATriggerSnapshot::take(device));
        variables = snapshot->variables.size();
        benchmark::DoNotOptimize(variables);
        state.PauseTiming();
        snapshot.reset();
        state.ResumeTiming();
    }
    state.counters["variables"] = variables;
}

// Load, check and snapshot one after the other: the target is 50 ms.
void BM_WholePass(benchmark::State &state)
{
    const BenchRulesProject &project = benchRulesProject(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CSAConfig> config = project.load();
        const CSAControllerDevice *device = benchRulesDevice(*config);
        benchmark::DoNotOptimize(benchRulesValidate(device));
        auto snapshot = std::make_unique<CSATriggerSnapshot>(CSATriggerSnapshot::take(device));
        benchmark::DoNotOptimize(snapshot->rules.size());
        state.PauseTiming();
        // The snapshot goes before the configuration it was taken from, and both go untimed.
        snapshot.reset();
        config.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv, so it has to come before the rule count
    // is read from what remains.
    benchmark::Initialize(&argc, argv);
    const int rules = BenchGrowth::size(argc, argv, BenchRulesCount, BenchRulesMost);
    BenchGrowth::registerAtTwoSizes({{"BM_LoadRules", BM_LoadRules},
                                     {"BM_ValidateRules", BM_ValidateRules},
                                     {"BM_SnapshotRules", BM_SnapshotRules},
                                     {"BM_WholePass", BM_WholePass}},
                                    rules, benchmark::kMillisecond);
    BenchGrowth::run();
    benchmark::Shutdown();
    return 0;
}
