#pragma once

#include "CDaliAction_NoPreset.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CTimeTrigger.h"
#include "ISAVariableList.h"
#include "StandAloneTestSupport.h"
#include "sDaliCommand.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace triggertest {

// Fixed identities, so that a second process builds the same project.
inline QString fixedUuid(int n)
{
    return QStringLiteral("7d4f0b0e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The stand-alone variables of the project, installed as the list the
// rules check against.
class TestVariableList : public ISAVariableList
{
public:
    TestVariableList() { ISAVariableList::setCurrent(this); }
    ~TestVariableList() override
    {
        ISAVariableList::clearCurrent(this);
        qDeleteAll(variables);
    }
    int variableCount() const override { return variables.size(); }
    CSAVariable *variableAt(int index) const override { return variables.value(index, nullptr); }
    CSAVariable *add(const QString &name, int n)
    {
        auto *v = new CSAVariable(name, CSAVariable::Expression);
        v->setUuid(fixedUuid(n));
        variables.append(v);
        return v;
    }

    QList<CSAVariable *> variables;
};

// A project with one controller (4 ports, refresh 100) in a configuration:
// page "Stage" holding Intro (loops 0) and Chase (loops 2, release at end),
// page "Bar" holding Warm; the variables Counter and level, and a variable
// outside the list (Loose).
struct TriggerFixture
{
    standalonetest::TestProjectScenes scenes;
    TestVariableList variables;
    CArea *stageZone = nullptr;
    CArea *barZone = nullptr;
    CScene *intro = nullptr;
    CScene *chase = nullptr;
    CScene *warm = nullptr;
    std::unique_ptr<CSAConfig> config;
    CSAControllerDevice *device = nullptr;
    CSADevicePage *stage = nullptr;
    CSADevicePage *bar = nullptr;
    CSAConfigScene *introEntry = nullptr;
    CSAConfigScene *chaseEntry = nullptr;
    CSAConfigScene *warmEntry = nullptr;
    CSAVariable *counter = nullptr;
    CSAVariable *level = nullptr;
    std::unique_ptr<CSAVariable> loose;

    TriggerFixture()
    {
        stageZone = scenes.addZone(QStringLiteral("Stage"));
        barZone = scenes.addZone(QStringLiteral("Bar"));
        intro = scenes.addScene(QStringLiteral("Intro"), stageZone);
        intro->setUuid(fixedUuid(1));
        chase = scenes.addScene(QStringLiteral("Chase"), stageZone);
        chase->setUuid(fixedUuid(2));
        warm = scenes.addScene(QStringLiteral("Warm"), barZone);
        warm->setUuid(fixedUuid(3));
        counter = variables.add(QStringLiteral("Counter"), 10);
        level = variables.add(QStringLiteral("level"), 11);
        loose = std::make_unique<CSAVariable>(QStringLiteral("Loose"), CSAVariable::Expression);
        loose->setUuid(fixedUuid(12));

        config = std::make_unique<CSAConfig>(QStringLiteral("Club"), QColor(Qt::white), QStringLiteral("cfg"));
        config->setManager(&scenes);
        device = new CSAControllerDevice(config.get(), QStringLiteral("Main"), fixedUuid(20));
        device->setDeviceType(4);
        device->setNativeTsa(true);
        device->setPortCount(4);
        config->insertDevice(device, -1);
        stage = new CSADevicePage(device, QStringLiteral("Page 1"), 8);
        stage->setUuid(fixedUuid(30));
        device->insertPage(stage, -1);
        bar = new CSADevicePage(device, QStringLiteral("Page 2"), 8);
        bar->setUuid(fixedUuid(31));
        device->insertPage(bar, -1);
        introEntry = addEntry(stage, intro, fixedUuid(40));
        chaseEntry = addEntry(stage, chase, fixedUuid(41));
        chaseEntry->setLoop(2);
        chaseEntry->setReleaseMode(true);
        warmEntry = addEntry(bar, warm, fixedUuid(42));
    }

    CSAConfigScene *addEntry(CSADevicePage *page, CScene *scene, const QString &uuid)
    {
        auto *entry = new CSAConfigScene(scene, 0);
        entry->setUuid(uuid);
        page->addScene(entry, -1);
        entry->setPage(page);
        return entry;
    }

    // A rule of the device, in its list.
    CSATrigger *addRule(const QString &name)
    {
        auto *rule = new CSATrigger(name, CSATrigger::User);
        device->insertTrigger(rule, -1);
        return rule;
    }
};

// A DALI command with an id and one gear target.
inline sDaliCommand daliCommand(int id, int value)
{
    sDaliCommand command(QList<sDaliTarget>{sDaliTarget(1, 3, 0)}, id, 0, value);
    return command;
}

// The condition of the kind with the fields the table fills.
inline void fillCondition(TriggerFixture &f, CSATriggerCondition &c, int type)
{
    c.setType(type);
    switch (type) {
    case CSATriggerCondition::Time:
        c.setTimeText(QStringLiteral("4,2,0,0,750,0,0,0,0,0"));
        break;
    case CSATriggerCondition::PortReleased:
    case CSATriggerCondition::PortPressed:
    case CSATriggerCondition::PortHeld:
    case CSATriggerCondition::PortChanged:
        c.port().setValueAndMask(0x1, 0x5);
        break;
    case CSATriggerCondition::ZonePlaying:
    case CSATriggerCondition::ZoneStopped:
        c.setZone(f.bar);
        break;
    case CSATriggerCondition::ButtonReleased:
    case CSATriggerCondition::ButtonPressed:
    case CSATriggerCondition::ButtonHeld:
        c.setButtonIndex(2);
        break;
    case CSATriggerCondition::VariableValue:
    case CSATriggerCondition::VariableChanged:
        c.setVariable(f.counter);
        c.setValueText(QStringLiteral("7"));
        break;
    case CSATriggerCondition::DmxInValue:
    case CSATriggerCondition::DmxInChanged:
        c.dmxIn().setAddress(10);
        c.dmxIn().setUniverse(2);
        c.setValueText(QStringLiteral("128"));
        break;
    default:
        if (CSATriggerCondition::isSceneType(type)) {
            c.setZone(f.stage);
            c.setScene(f.chaseEntry);
        }
        break;
    }
}

// The action of the kind with a zone, a scene, values, texts and a DALI
// command, as a project of every kind holds them.
inline void fillAction(TriggerFixture &f, CSATriggerAction &a, int type)
{
    a.setType(type);
    a.setZone(type % 2 ? f.bar : f.stage);
    a.setScene(type % 2 ? f.warmEntry : f.chaseEntry);
    a.setValue(type == CSATriggerAction::DimmerSet ? -1 : type * 3);
    a.setPriority(uint8_t(type * 5));
    a.setText(QStringLiteral("text %1 & <more>").arg(type));
    a.setAddress(QStringLiteral("10.0.0.%1").arg(type));
    a.setExtraColour(type % 2 ? 43 : 31);
    if (type == CSATriggerAction::ColorSet)
        a.setColour(QColor(200, 100, 50));
    if (type >= CSATriggerAction::DimmerIncrease && type <= CSATriggerAction::SpeedSet)
        a.setValueSource(type % 3);
    if (a.valueSource() == CSATriggerAction::Variable || type == CSATriggerAction::EvaluateExpression)
        a.setValueVariable(f.counter);
    if (a.valueSource() == CSATriggerAction::DmxIn) {
        a.dmxIn().setAddressVariable(f.level);
        a.dmxIn().setUniverse(3);
    }
    if (type == CSATriggerAction::RestartScene) {
        a.setSceneReference(CSATriggerAction::VariableIndex);
        a.setSceneVariable(f.level);
    }
    a.setDaliCommand(daliCommand(type + 1, type));
}

// Rules of every kind on the device: one per event kind, each with one
// condition of the next kind (negated every other time) and actions of
// two kinds, so that every kind of condition and action is held.
inline void addRulesOfEveryKind(TriggerFixture &f)
{
    for (int t = 0; t <= 23; ++t) {
        CSATrigger *rule = f.addRule(QStringLiteral("Rule %1 \"quoted\"").arg(t));
        rule->setActive(t % 5 != 0);
        rule->setUnfolded(t % 3 == 0);
        fillCondition(f, *rule->event(), t);
        auto *c = new CSATriggerCondition(0);
        rule->addCondition(c);
        fillCondition(f, *c, (t + 1) % 24);
        c->setNegated(t % 2 == 0);
        for (int k = 0; k < 2; ++k) {
            const int type = t * 2 + k;
            auto *a = new CSATriggerAction(0);
            rule->addAction(a);
            fillAction(f, *a, type);
        }
    }
    // The last kind of action, and an unknown one.
    CSATrigger *rule = f.addRule(QStringLiteral("Last"));
    for (int type : {44, 45}) {
        auto *a = new CSATriggerAction(0);
        rule->addAction(a);
        fillAction(f, *a, type);
    }
}

// The XML the element writes, without the document around it.
template <typename Element>
QString xmlOf(const Element &element, bool indent = false)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(indent);
    element.save(writer);
    return QString::fromUtf8(bytes).trimmed();
}

// Reads the first element of the text into the element.
template <typename Element>
bool loadFrom(Element &element, const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    const bool ok = element.load(reader);
    return ok && !reader.hasError();
}

// The device's rules as the project writes them, and a device read back
// from those bytes through its configuration.
inline QByteArray rulesBytes(CSAControllerDevice &device)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    device.saveTriggers(writer);
    return bytes;
}

} // namespace triggertest
