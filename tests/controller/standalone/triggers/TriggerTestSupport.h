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
