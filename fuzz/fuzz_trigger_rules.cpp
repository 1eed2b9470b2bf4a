// The trigger rules of a controller device ("KVLTLTRIGGERS"). Any input must
// read without fault and give texts, checks and a show-writer snapshot
// without fault; what the program writes must read back and write the same
// bytes again.

#include "FuzzQtSupport.h"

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
#include "QKvlXmlDocument.h"
#include "sDaliCommand.h"

#include <QColor>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString fuzzRulesUuid(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// One zone of three scenes and two variables, under fixed UUIDs the seeds
// name; they live as long as the program.
class FuzzRulesProject : public ISAProjectScenes
{
public:
    FuzzRulesProject()
    {
        zone = std::make_unique<CArea>(nullptr, QStringLiteral("Zone"));
        for (int s = 0; s < 3; ++s) {
            auto scene = std::make_unique<CScene>();
            scene->setName(QStringLiteral("Scene %1").arg(s));
            scene->setUuid(fuzzRulesUuid(s + 1));
            scenes.push_back(std::move(scene));
        }
        for (int v = 0; v < 2; ++v) {
            variables.push_back(std::make_unique<CSAVariable>(QStringLiteral("v%1").arg(v), 0));
            variables.back()->setUuid(fuzzRulesUuid(10 + v));
        }
    }
    CScene *loadScene(const QString &uuid) const override
    {
        for (const auto &s : scenes) {
            if (s->getUuid() == uuid)
                return s.get();
        }
        return nullptr;
    }
    CArea *zoneOfScene(const CScene *) const override { return zone.get(); }
    int kindOfScene(const CScene *) const override { return 0; }

    std::unique_ptr<CArea> zone;
    std::vector<std::unique_ptr<CScene>> scenes;
    std::vector<std::unique_ptr<CSAVariable>> variables;
};

FuzzRulesProject &fuzzRulesProject()
{
    static FuzzRulesProject *project = new FuzzRulesProject;
    return *project;
}

// A controller with 6 ports and two pages of the zone's scenes, as the
// seeds name them.
struct FuzzRulesDevice
{
    std::unique_ptr<CSAConfig> config;
    CSAControllerDevice *device = nullptr;

    FuzzRulesDevice()
    {
        FuzzRulesProject &project = fuzzRulesProject();
        config = std::make_unique<CSAConfig>(QStringLiteral("Fuzz"), QColor(Qt::white), QString());
        config->setManager(&project);
        device = new CSAControllerDevice(config.get(), QStringLiteral("Main"), QString());
        device->setNativeTsa(true);
        device->setPortCount(6);
        config->insertDevice(device, -1);
        for (int p = 0; p < 2; ++p) {
            auto *page = new CSADevicePage(device, QStringLiteral("Page %1").arg(p), 8);
            page->setUuid(fuzzRulesUuid(20 + p));
            device->insertPage(page, -1);
            for (int s = p; s < 3; ++s) {
                auto *entry = new CSAConfigScene(project.scenes[size_t(s)].get(), 0);
                entry->setUuid(fuzzRulesUuid(30 + p * 3 + s));
                page->addScene(entry, -1);
                entry->setPage(page);
            }
        }
    }

    void read(const QByteArray &bytes)
    {
        // Read as the program reads documents.
        QXmlStreamReader reader;
        QKvlXmlDocument::open(reader, bytes);
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("KVLTLTRIGGERS")) {
                device->loadTriggers(reader);
                return;
            }
        }
    }

    QByteArray write() const
    {
        QByteArray bytes;
        QXmlStreamWriter writer(&bytes);
        writer.setAutoFormatting(true);
        device->saveTriggers(writer);
        return bytes;
    }

    // Everything the rules give the editors, the report and the writer.
    void use() const
    {
        for (int i = 0; i < device->triggerCount(false); ++i) {
            const CSATrigger *rule = device->triggerAt(i);
            bool ok = true;
            rule->event()->description();
            rule->event()->data().validate(ok, true, true);
            for (int c = 0; c < rule->conditionCount(); ++c) {
                rule->conditionAt(c)->description();
                rule->conditionAt(c)->data().validate(ok, true, true);
            }
            for (int a = 0; a < rule->actionCount(); ++a) {
                rule->actionAt(a)->description();
                rule->actionAt(a)->data().validate(ok, true);
            }
            const CSATrigger copy(*rule);
            copy.usesVariable(fuzzRulesProject().variables.front().get());
        }
        CSATriggerSnapshot::take(device);
    }
};

QList<QByteArray> fuzzRulesSeeds()
{
    FuzzRulesProject &project = fuzzRulesProject();
    FuzzRulesDevice seed;
    CSAControllerDevice *device = seed.device;
    for (int t = 0; t < 24; ++t) {
        auto *rule = new CSATrigger(QStringLiteral("Rule %1").arg(t), CSATrigger::User);
        device->insertTrigger(rule, -1);
        rule->setActive(t % 4 != 0);
        CSATriggerCondition *event = rule->event();
        event->setType(t);
        event->setTimeText(QStringLiteral("1,1,301,1224,600,1380,30,0,0,0"));
        event->port().setValueAndMask(0x5, 0x7);
        event->setZone(device->pageAt(t % 2));
        event->setScene(device->pageAt(t % 2)->sceneAt(0));
        event->setSceneReference(t % 7 == 0 ? 1 : 0);
        event->setVariable(project.variables[size_t(t % 2)].get());
        event->setButtonIndex(t % 3);
        event->setValueText(QStringLiteral("12"));
        event->dmxIn().setUniverseVariable(project.variables.back().get());
        auto *condition = new CSATriggerCondition(*event);
        condition->setType((t + 5) % 24);
        condition->setNegated(true);
        rule->addCondition(condition);
        for (int k = 0; k < 2; ++k) {
            const int type = (t * 2 + k) % 45;
            auto *action = new CSATriggerAction(type);
            rule->addAction(action);
            action->setZone(device->pageAt(k));
            action->setScene(device->pageAt(k)->sceneAt(1));
            action->setValue(type * 7 - 20);
            action->setPriority(uint8_t(type * 6));
            action->setColour(QColor(type, 100, 200));
            action->setValueSource(k + (t % 2));
            action->setValueVariable(project.variables.front().get());
            action->dmxIn().setAddress(type + 1);
            action->setText(QStringLiteral("text <%1> & more").arg(type));
            action->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 1)}, type + 1, 0, type));
        }
    }
    auto *last = new CSATrigger(QStringLiteral("Dimming"), CSATrigger::User);
    device->insertTrigger(last, -1);
    last->addAction(new CSATriggerAction(CSATriggerAction::DaliDimmerVariations));
    last->addAction(new CSATriggerAction(CSATriggerAction::DmxDimmerVariations));
    // An older file: VERSION-1 conditions, an entry named as the scene.
    const QByteArray older = QStringLiteral(
                                 "<KVLTLTRIGGERS KVLTLNB=\"1\"><KVLTLTRIGGER KVLUID=\"u\" KVLTLNAME=\"Old\">"
                                 "<KVLTLEVENTS KVLTLNB=\"1\"><KVLTLCONDITION KVLTLTYPE=\"5\" KVLTLSCENEVALTYPE=\"0\" "
                                 "KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/></KVLTLEVENTS><KVLTLACTIONS KVLTLNB=\"1\">"
                                 "<KVLTLACTION KVLTLTYPE=\"4\" KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/></KVLTLACTIONS>"
                                 "</KVLTLTRIGGER></KVLTLTRIGGERS>")
                                 .arg(fuzzRulesUuid(30), fuzzRulesUuid(20))
                                 .toUtf8();
    return {seed.write(), older};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("trigger_rules", trovafuzz::seedsOf(fuzzRulesSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return trovafuzz::PassedOver;
    FuzzRulesDevice first;
    first.read(trovafuzz::bytesOf(data, size));
    first.use();
    const QByteArray written = first.write();
    FuzzRulesDevice second;
    second.read(written);
    if (second.write() != written)
        std::abort(); // what the program wrote does not read back the same
    return 0;
}
