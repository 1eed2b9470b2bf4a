/*
 * Checks what prepareAutomaticTriggers() makes of rules that hold a dimmer variation action:
 * helper rules, their variables and the superseded flag on the source rule. Each test builds its
 * own TriggerFixture, adds rules, runs the preparation and then reads generatedTriggers() and
 * generatedVariables() from the fixture's device. Rules are flattened to short strings, so one
 * comparison covers event, conditions and actions together with their order.
 */
#include "TriggerTestSupport.h"

#include <QtTest>

using namespace triggertest;

namespace {

using TA = CSATriggerAction;
using TC = CSATriggerCondition;

// "event|conditions|actions" of a rule: kinds, with the variable's name
// after a variable condition or an action that takes a variable, "!" before
// a negated condition.
QString ruleText(const CSATrigger *rule)
{
    QStringList conditions;
    for (int i = 0; i < rule->conditionCount(); ++i) {
        const CSATriggerCondition *c = rule->conditionAt(i);
        QString text = (c->isNegated() ? "!" : "") + QString::number(c->type());
        // Conditions without a variable print their number alone, so a variable that appears where
        // none is expected changes the text as well.
        if (const CSAVariable *v = c->variable())
            text += ':' + v->name();
        conditions << text;
    }
    QStringList actions;
    for (int i = 0; i < rule->actionCount(); ++i) {
        const CSATriggerAction *a = rule->actionAt(i);
        QString text = QString::number(a->type());
        if (const CSAVariable *v = a->valueVariable())
            text += ':' + v->name();
        if (a->type() == TA::DaliCommand) {
            const sDaliCommand command = a->daliCommand();
            // The command holds only an id for its variable, so it is looked up in the registry. A
            // failed lookup or an object of another class gives null from the cast and prints as
            // "-".
            const auto *v = dynamic_cast<CSAVariable *>(QKvlUuidManager::findObject(command.variable));
            text += QStringLiteral(":dali%1/%2/%3").arg(command.id).arg(command.valueType).arg(v ? v->name() : "-");
        }
        actions << text;
    }
    // A held port event (3) with a blackout condition (11) and a DMX dimming action (43) gives
    // "3|11|43". Empty lists leave their part blank but keep both bars.
    return QString::number(rule->event()->type()) + '|' + conditions.join(',') + '|' + actions.join(',');
}

QString portText(const CSATrigger *rule)
{
    const CSAPortTrigger &p = rule->event()->port();
    // The two-string arg() fills %1 and %2 in one pass, which leaves %3 for the port count. Both
    // texts start with the lowest bit: value 0x5 on four ports reads "1010".
    return QStringLiteral("%1/%2/%3").arg(p.valueText(), p.maskText()).arg(p.portCount());
}

} // namespace

// QTest runs each private slot as a test, except those ending in _data, which supply the rows for
// the slot of the same name.
class TestAutomaticTriggers : public QObject
{
    Q_OBJECT

private slots:
    void noDimmingLeavesEverythingEmpty();
    void heldDmxDimmingMakesFourRules();
    void heldDaliDimmingSendsTheCommandFromItsVariable();
    void dimmingUnderAnotherEventOnlyDeclaresVariables();
    void dimmingBaseNames_data();
    void dimmingBaseNames();
    void preparingTwiceGivesTheSameLists();
};

void TestAutomaticTriggers::noDimmingLeavesEverythingEmpty()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule("Plain");
    rule->event()->setType(TC::PortHeld);
    rule->addAction(new CSATriggerAction(TA::BlackoutOn));
    // Set by hand, so the last check proves that a preparation clears an old flag on a rule that
    // gets no replacement.
    rule->setSuperseded(true);
    f.device->prepareAutomaticTriggers();
    QVERIFY(f.device->generatedTriggers().isEmpty());
    QVERIFY(f.device->generatedVariables().isEmpty());
    QVERIFY(!rule->isSuperseded());
}

void TestAutomaticTriggers::heldDmxDimmingMakesFourRules()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule("Dim up");
    rule->event()->setType(TC::PortHeld);
    // Mask 0x7 looks at the first three ports and value 0x5 wants the first and third on and the
    // second off. The fourth port is ignored.
    rule->event()->port().setValueAndMask(0x5, 0x7);
    rule->addCondition(new CSATriggerCondition(TC::BlackoutOn));
    auto *dim = new CSATriggerAction(TA::DmxDimmerVariations);
    // The 10 is a percentage of the 16-bit range and comes back in the fourth generated variable:
    // 65535 * 0.1 is 6553.5, rounded to 6554.
    dim->setValue(10);
    rule->addAction(dim);
    f.device->prepareAutomaticTriggers();

    QVERIFY(rule->isSuperseded());
    const QList<CSAVariable *> &variables = f.device->generatedVariables();
    // A failed QCOMPARE leaves the test function, so the size is checked before the fixed
    // positions below are read. Those positions also pin the order in which the variables are
    // declared.
    QCOMPARE(variables.size(), 20);
    QCOMPARE(variables.first()->name(), QStringLiteral("AUTOVAR_DMXDIM_ALL_VAR_VALUE"));
    QCOMPARE(variables.first()->value(), QStringLiteral("65535"));
    QVERIFY(variables.first()->isStorage());
    QCOMPARE(variables.at(15)->name(), QStringLiteral("AUTOVAR_DMXDIM_ALL_FUNC_PRESS"));
    QVERIFY(variables.at(15)->isCached());
    QCOMPARE(variables.at(3)->value(), QString::number(qRound(65535 * 0.1)));

    const QList<CSATrigger *> &rules = f.device->generatedTriggers();
    QStringList names;
    QStringList texts;
    for (const CSATrigger *r : rules) {
        names << r->name();
        texts << ruleText(r);
        QCOMPARE(r->device(), f.device);
        QVERIFY(r->isActive());
        QVERIFY(!r->isSuperseded());
    }
    // The first generated rule stands in for the user's rule and keeps its name; the three helpers
    // add a suffix to it.
    QCOMPARE(names, QStringList({"Dim up", "Dim up (Auto-Pressed)", "Dim up (Auto-Released1)",
                                 "Dim up (Auto-Released2)"}));
    const QString v = "AUTOVAR_DMXDIM_ALL";
    // The user's condition 11 is copied to the front of each rule, ahead of the added variable
    // conditions. Action 35 evaluates a FUNC variable, and where 13 follows it uses VAR_VALUE, so
    // the evaluation has to come first. The released rules both need VAR_MOVED to be false but
    // want opposite results from VAR_STATE, so at most one of them can match a release.
    QCOMPARE(texts, QStringList({
                        "3|11,16:" + v + "_FUNC_HOLD_ADVANCE|35:" + v + "_FUNC_HOLD,13:" + v + "_VAR_VALUE",
                        "23|11|35:" + v + "_FUNC_PRESS",
                        "23|11,16:" + v + "_VAR_STATE,!16:" + v + "_VAR_MOVED|35:" + v + "_FUNC_RELEASE_ON,13:" + v
                            + "_VAR_VALUE",
                        "23|11,!16:" + v + "_VAR_STATE,!16:" + v + "_VAR_MOVED|35:" + v + "_FUNC_RELEASE_OFF,13:"
                            + v + "_VAR_VALUE",
                    }));
    // The held and pressed rules keep the pattern on the device's four
    // ports; the released ones wait for the same ports all off, over eight.
    QCOMPARE(portText(rules.at(0)), QStringLiteral("1010/1110/4"));
    QCOMPARE(portText(rules.at(1)), QStringLiteral("1010/1110/4"));
    QCOMPARE(portText(rules.at(2)), QStringLiteral("00000000/11100000/8"));
    QCOMPARE(portText(rules.at(3)), QStringLiteral("00000000/11100000/8"));
    // The user's rule is left as it was.
    QCOMPARE(ruleText(rule), QStringLiteral("3|11|43"));
}

void TestAutomaticTriggers::heldDaliDimmingSendsTheCommandFromItsVariable()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule("Dali");
    rule->event()->setType(TC::PortHeld);
    auto *dim = new CSATriggerAction(TA::DaliDimmerVariations);
    // The source command starts with value type 0, while the generated commands are expected with
    // value type 1 and a variable's name.
    dim->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 1)}, 1, 0, 100));
    rule->addAction(dim);
    f.device->prepareAutomaticTriggers();
    const QList<CSATrigger *> &rules = f.device->generatedTriggers();
    QCOMPARE(rules.size(), 4);
    const QString base = f.device->generatedVariables().first()->name();
    // Only the prefix is pinned here. The full name is read from the first variable and reused
    // below, so the commands must refer to exactly that variable.
    QVERIFY2(base.startsWith("AUTOVAR_DALIDIM_"), qPrintable(base));
    // The leading comma shows that another action stands before the DALI command in the rule.
    QVERIFY(ruleText(rules.at(0)).endsWith(",34:dali1/1/" + base));
    QVERIFY(ruleText(rules.at(3)).endsWith(",34:dali1/1/" + base));
    // The source command is not changed.
    QCOMPARE(dim->daliCommand().valueType, 0);
}

void TestAutomaticTriggers::dimmingUnderAnotherEventOnlyDeclaresVariables()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule("Pressed");
    // The pressed event is the only thing that keeps this rule from being expanded. Its 20
    // variables are declared all the same, and the rule is not superseded because nothing replaces
    // it.
    rule->event()->setType(TC::PortPressed);
    rule->addAction(new CSATriggerAction(TA::DmxDimmerVariations));
    f.device->prepareAutomaticTriggers();
    QVERIFY(f.device->generatedTriggers().isEmpty());
    QCOMPARE(f.device->generatedVariables().size(), 20);
    QVERIFY(!rule->isSuperseded());
}

void TestAutomaticTriggers::dimmingBaseNames_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("first");
    QTest::newRow("all") << 0 << "AUTOVAR_DMXDIM_ALL_VAR_VALUE";
    QTest::newRow("scene") << 1 << "AUTOVAR_DMXDIM_SCENE_1_VAR_VALUE";
    QTest::newRow("page") << 2 << "AUTOVAR_DMXDIM_PAGE_1_VAR_VALUE";
}

void TestAutomaticTriggers::dimmingBaseNames()
{
    QFETCH(int, target);
    TriggerFixture f;
    CSATrigger *rule = f.addRule("Dim");
    rule->event()->setType(TC::PortHeld);
    auto *dim = new CSATriggerAction(TA::DmxDimmerVariations);
    // Target 0 sets neither zone nor scene and gives the ALL name, a zone with a scene gives
    // SCENE, and a zone alone gives PAGE.
    if (target == 1) {
        dim->setZone(f.stage);
        dim->setScene(f.chaseEntry);
    } else if (target == 2) {
        dim->setZone(f.bar);
    }
    rule->addAction(dim);
    f.device->prepareAutomaticTriggers();
    QTEST(f.device->generatedVariables().first()->name(), "first");
}

void TestAutomaticTriggers::preparingTwiceGivesTheSameLists()
{
    TriggerFixture f;
    for (const char *name : {"One", "Two"}) {
        CSATrigger *rule = f.addRule(name);
        rule->event()->setType(TC::PortHeld);
        auto *dim = new CSATriggerAction(TA::DmxDimmerVariations);
        // Compared as a QByteArray because == on two char pointers would compare addresses. The
        // zone gives the second rule a target of its own, hence two sets of variables.
        if (QByteArray(name) == "Two")
            dim->setZone(f.stage);
        rule->addAction(dim);
    }
    // Rules as "name=text", then variables as "name=value".
    const auto lists = [&f]() {
        QStringList rules;
        for (const CSATrigger *r : f.device->generatedTriggers())
            rules << r->name() + '=' + ruleText(r);
        QStringList variables;
        for (const CSAVariable *v : f.device->generatedVariables())
            variables << v->name() + '=' + v->value();
        // Returns copied strings and not pointers, so the first result can still be compared after
        // the second preparation has replaced the objects.
        return qMakePair(rules, variables);
    };
    f.device->prepareAutomaticTriggers();
    const auto first = lists();
    const QString oldUuid = f.device->generatedVariables().first()->getUuid();
    // Two rules give 2 * 4 = 8 generated rules and 2 * 20 = 40 variables.
    QCOMPARE(first.first.size(), 8);
    QCOMPARE(first.second.size(), 40);

    f.device->prepareAutomaticTriggers();
    // Equal lists prove that the second run starts afresh: had it appended to the first, there
    // would be 16 rules and 80 variables.
    QCOMPARE(lists(), first);
    // The first preparation's variables are gone from the registry.
    QVERIFY(!QKvlUuidManager::findObject(oldUuid));
}

QTEST_GUILESS_MAIN(TestAutomaticTriggers)
#include "tst_automatictriggers.moc"
