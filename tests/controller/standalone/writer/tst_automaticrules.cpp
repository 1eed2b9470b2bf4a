#include "ShowWriterTestSupport.h"
#include "TriggerTestSupport.h"

#include "CSADeviceUniverse.h"
#include "CSATriggerSnapshot.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QtKvlVariableManager.h"

#include <QtTest>

using namespace triggertest;

namespace {

using TA = CSATriggerAction;
using TC = CSATriggerCondition;

// The DALI actions of a dumped rule: "universe:command=value" per command.
QStringList daliLines(const QJsonObject &rule)
{
    QStringList lines;
    for (const QJsonValue &a : rule.value("actions").toArray()) {
        const QJsonObject dali = a.toObject().value("dali").toObject();
        if (dali.isEmpty())
            continue;
        QStringList commands;
        for (const QJsonValue &c : dali.value("commands").toArray()) {
            const QJsonObject value = c.toObject().value("value").toObject();
            commands << QStringLiteral("%1=%2").arg(c.toObject().value("command").toInt())
                            .arg(value.contains("name") ? '$' + value.value("name").toString()
                                                        : QString::number(value.value("value").toInt()));
        }
        lines << QString::number(dali.value("universe").toInt()) + ':' + commands.join(',');
    }
    return lines;
}

} // namespace

class TestAutomaticRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_tokens.loadExpressionTokens(); }
    void daliCommandGoesToEachBusOfItsLine();
    void heldDimmingRulesReachTheDeviceShow();

private:
    // Prepares the device, snapshots its rules with the generated ones and
    // converts every written rule into a show with the device's variables.
    QJsonObject convert(TriggerFixture &f, QStringList *notices = nullptr)
    {
        f.device->prepareAutomaticTriggers();
        QList<const CSATrigger *> generated;
        for (const CSATrigger *rule : f.device->generatedTriggers())
            generated << rule;
        const CSATriggerSnapshot snapshot = CSATriggerSnapshot::take(f.device, generated);
        auto show = showWriterTestShow();
        QtKvlStandAloneShowWriter writer(&m_tokens);
        writer.setNativeTsa(true);
        QList<const CSAVariable *> variables;
        for (const CSAVariable *v : f.device->generatedVariables())
            variables << v;
        writer.addConfigurationVariables(show.get(), variables, snapshot.variables, nullptr);
        for (const CSATriggerSnapshot::Rule &rule : snapshot.rules) {
            auto *tca = new Frlk_TsaTriggerConditionAction(show.get());
            if (writer.convertTriggerRule(rule, tca, nullptr))
                show->addTca(tca);
            else
                delete tca;
        }
        if (notices)
            *notices = writer.notices();
        return showWriterTestDump(*show);
    }

    QtKvlVariableManager m_tokens;
};

void TestAutomaticRules::daliCommandGoesToEachBusOfItsLine()
{
    QtKvlGearwick gearwick;
    TriggerFixture f;
    // DALI ports on lines 1, 0 and 1 (port indexes 4, 5, 6), a DMX port on 1.
    f.device->insertUniverse(new CSADeviceUniverse(4, 1, CSADeviceUniverse::Dali, 1), -1);
    f.device->insertUniverse(new CSADeviceUniverse(5, 1, CSADeviceUniverse::Dali, 0), -1);
    f.device->insertUniverse(new CSADeviceUniverse(6, 1, CSADeviceUniverse::Dali, 1), -1);
    f.device->insertUniverse(new CSADeviceUniverse(7, 1, CSADeviceUniverse::Dmx, 1), -1);

    CSATrigger *rule = f.addRule("Dali");
    rule->event()->setType(TC::ShowLoaded);
    auto *send = new CSATriggerAction(TA::DaliCommand);
    sDaliCommand command(QList<sDaliTarget>{sDaliTarget(4, 0, 1)}, 1, 0, 100);
    send->setDaliCommand(command);
    sDaliCommand byVariable(QList<sDaliTarget>{sDaliTarget(4, 0, 1)}, 1, 0, 0);
    byVariable.valueType = 1;
    byVariable.variable = f.counter->getUuid();
    send->daliAction()->insertCommand(new sDaliCommand(byVariable));
    rule->addAction(send);

    CSATrigger *nowhere = f.addRule("No bus");
    nowhere->event()->setType(TC::ShowLoaded);
    auto *lost = new CSATriggerAction(TA::DaliCommand);
    lost->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 3)}, 1, 0, 100));
    nowhere->addAction(lost);

    QStringList notices;
    const QJsonObject dump = convert(f, &notices);
    const QJsonArray rules = dump.value("rules").toArray();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(daliLines(rules.at(0).toObject()), QStringList({"4:1=100,1=$Counter", "6:1=100,1=$Counter"}));
    QCOMPARE(gearwick.builtActionCount(), 0);
    QVERIFY2(notices.join('\n').contains("No bus"), qPrintable(notices.join('\n')));
}

void TestAutomaticRules::heldDimmingRulesReachTheDeviceShow()
{
    QtKvlGearwick gearwick;
    TriggerFixture f;
    f.device->insertUniverse(new CSADeviceUniverse(2, 1, CSADeviceUniverse::Dali, 0), -1);
    CSATrigger *dmx = f.addRule("Dim up");
    dmx->event()->setType(TC::PortHeld);
    dmx->event()->port().setValueAndMask(0x1, 0x1);
    dmx->addAction(new CSATriggerAction(TA::DmxDimmerVariations));
    CSATrigger *dali = f.addRule("Dali dim");
    dali->event()->setType(TC::PortHeld);
    dali->event()->port().setValueAndMask(0x2, 0x2);
    auto *daliDim = new CSATriggerAction(TA::DaliDimmerVariations);
    daliDim->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 0)}, 1, 0, 0));
    daliDim->setValue(5);
    dali->addAction(daliDim);

    const QJsonObject dump = convert(f);
    QStringList names;
    QStringList lines;
    for (const QJsonValue &r : dump.value("rules").toArray()) {
        names << r.toObject().value("name").toString();
        lines << showWriterTestRule(r.toObject()).join(' ');
    }
    // The users' rules are replaced by the generated ones.
    QCOMPARE(names, QStringList({"Dim up", "Dim up (Auto-Pressed)", "Dim up (Auto-Released1)",
                                 "Dim up (Auto-Released2)", "Dali dim", "Dali dim (Auto-Pressed)",
                                 "Dali dim (Auto-Released1)", "Dali dim (Auto-Released2)"}));
    const QString v = "AUTOVAR_DMXDIM_ALL";
    QCOMPARE(lines.at(0), "T:OnPortStayed(mask=1,port=1) C:IsVariableValue(variable=\"" + v
                              + "_FUNC_HOLD_ADVANCE\") A:EvaluateExpression(variable=\"" + v
                              + "_FUNC_HOLD\") A:DimmerSetValue(targetGlobal=1,value=$" + v + "_VAR_VALUE)");
    QCOMPARE(lines.at(2), "T:OnPortChangeToValue(mask=1,port=0) C:IsVariableValue(variable=\"" + v
                              + "_VAR_STATE\") C:!IsVariableValue(variable=\"" + v
                              + "_VAR_MOVED\") A:EvaluateExpression(variable=\"" + v
                              + "_FUNC_RELEASE_ON\") A:DimmerSetValue(targetGlobal=1,value=$" + v + "_VAR_VALUE)");
    const QJsonObject daliHeld = dump.value("rules").toArray().at(4).toObject();
    const QString daliBase = f.device->generatedVariables().at(20)->name();
    QCOMPARE(daliLines(daliHeld), QStringList({"2:1=$" + daliBase}));

    // Every generated variable is declared once, with its flags.
    const QStringList declared = showWriterTestVariables(dump);
    QCOMPARE(declared.size(), 40);
    QVERIFY(declared.contains(v + "_VAR_VALUE=65535 [storage]"));
    QVERIFY(declared.contains(daliBase + "=254 [storage]"));
}

QTEST_MAIN(TestAutomaticRules)
#include "tst_automaticrules.moc"
