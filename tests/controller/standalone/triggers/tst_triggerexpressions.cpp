// The device variables of dimming by a held port, their names, and the
// rule snapshot the show writer reads.

#include "CSATriggerSnapshot.h"
#include "TriggerTestSupport.h"

#include <QTest>

using triggertest::TriggerFixture;

// Checks how an action that dims by a held port becomes a block of twenty named variable
// definitions, and how a device's rules are flattened into a snapshot of plain values. A typical
// slot builds its own TriggerFixture, adds a rule with an action, and compares deviceExpression(),
// dimmerVariationSuffix() or CSATriggerSnapshot::take() with literal texts. The suffix becomes
// part of the variable names, so actions with equal suffixes share one block, and the snapshot
// slots rely on this to count declarations. Qt Test fills the rows of a slot from the slot of the
// same name ending in _data, and no slot leaves state for another.
class tst_triggerexpressions : public QObject
{
    Q_OBJECT

private slots:
    void dmxDimmingOfTheWholeDevice();
    void daliDimmingWithoutSuffix();
    void steps_data();
    void steps();
    void otherKindsHaveNone();
    void suffixes_data();
    void suffixes();
    void snapshotResolvesTheRules();
    void snapshotDeclaresEachVariableOnce();
    void snapshotLeavesInvalidAndUserNamedInputsOut();
};

// Pins the complete block, including its order. The order is part of the contract: other slots
// read the step at index 3 and the hold function at index 16, and a snapshot action stores just
// the index where its block starts.
void tst_triggerexpressions::dmxDimmingOfTheWholeDevice()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("Dim"));
    auto *a = new CSATriggerAction(CSATriggerAction::DmxDimmerVariations);
    a->setValue(5);
    rule->addAction(a);
    // With neither a zone nor a scene set, the dimming covers the device as a whole and the suffix
    // is the fixed word ALL.
    QCOMPARE(a->dimmerVariationSuffix(), QStringLiteral("ALL"));
    const QList<sVariableDefinition> list = a->deviceExpression(QStringLiteral("ALL"));
    QCOMPARE(list.size(), 20);
    const QString b = QStringLiteral("AUTOVAR_DMXDIM_ALL");
    // Traced with these numbers: the value starts at 65535, so the direction switch run by a press
    // yields -1, and one advance gives 65535 - 3277 = 62258. The max and min around the sum keep
    // it within 0 to 65535, and the direction turns only at either end. The step is 5 percent of
    // 65535, 3276.75 rounded to 3277, while the last-on value is half the range, cut to 32767.
    const QList<sVariableDefinition> expected = {
        {b + "_VAR_VALUE", "65535", true, false},
        {b + "_VAR_STATE", "0", true, false},
        {b + "_VAR_DIRECTION", "1", true, false},
        {b + "_VAR_STEP", "3277", true, false},
        {b + "_FUNC_ADVANCE",
         b + "_VAR_VALUE = max( 0 , min( (" + b + "_VAR_VALUE + ( " + b + "_VAR_STEP * " + b
             + "_VAR_DIRECTION )) , 65535 ) ) ",
         false, false},
        {b + "_FUNC_DIRECTION_SWITCH",
         b + "_VAR_DIRECTION = test( (" + b + "_VAR_VALUE >= 65535 ), -1, test( (" + b + "_VAR_VALUE <= 0), 1, " + b
             + "_VAR_DIRECTION) )",
         false, false},
        {b + "_FUNC_STATE_SWITCH", b + "_VAR_STATE = test(" + b + "_VAR_STATE == 1 , 0 , 1)", false, false},
        {b + "_FUNC_STATE_ON", b + "_VAR_STATE = 1", false, false},
        {b + "_FUNC_STATE_OFF", b + "_VAR_STATE = 0", false, false},
        {b + "_VAR_MOVED", "0", true, false},
        {b + "_FUNC_MOVED_TRUE", b + "_VAR_MOVED = 1", false, false},
        {b + "_FUNC_MOVED_FALSE", b + "_VAR_MOVED = 0", false, false},
        {b + "_VAR_VALUE_LASTON", "32767", true, false},
        {b + "_VAR_TIME", "0", true, false},
        {b + "_FUNC_TIMERTICK", b + "_VAR_TIME = (" + b + "_VAR_TIME + 100)", false, false},
        {b + "_FUNC_PRESS",
         "( " + b + "_FUNC_STATE_SWITCH ) + ( " + b + "_FUNC_DIRECTION_SWITCH ) + ( " + b + "_FUNC_MOVED_FALSE ) + ( "
             + b + "_VAR_TIME = 0)",
         false, true},
        {b + "_FUNC_HOLD",
         "( " + b + "_VAR_VALUE_LASTON = " + b + "_FUNC_ADVANCE ) + ( " + b + "_FUNC_STATE_ON ) + ( " + b
             + "_FUNC_MOVED_TRUE )",
         false, true},
        {b + "_FUNC_RELEASE_ON", "( " + b + "_VAR_VALUE = " + b + "_VAR_VALUE_LASTON ) + ( " + b + "_VAR_MOVED = 0 )",
         false, true},
        {b + "_FUNC_RELEASE_OFF",
         "( " + b + "_VAR_DIRECTION = 1 ) + (" + b + "_VAR_VALUE = 0 ) + ( " + b + "_VAR_MOVED = 0 )", false, true},
        {b + "_FUNC_HOLD_ADVANCE", "((" + b + "_FUNC_TIMERTICK % 500) == 0) * ( " + b + "_VAR_TIME > 0 )", false,
         false},
    };
    // Comparing field by field makes a failure name the field that differs, which one comparison
    // of the two lists would not.
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(list.at(i).name, expected.at(i).name);
        QCOMPARE(list.at(i).value, expected.at(i).value);
        QCOMPARE(list.at(i).storage, expected.at(i).storage);
        QCOMPARE(list.at(i).cache, expected.at(i).cache);
    }
    // The hold function: three groups, neither the timer nor its tick.
    QCOMPARE(list.at(16).value.count(QLatin1Char('(')), 3);
    // Index 13 is the time variable and index 14 its tick. The hold text refers to the advance
    // function by name, so advancing and timing stay separate definitions.
    QVERIFY(!list.at(16).value.contains(list.at(13).name));
    QVERIFY(!list.at(16).value.contains(list.at(14).name));
    // The device's port refresh period.
    f.device->setPortRefresh(250);
    // The tick adds the refresh period, which is 100 in the full list above and 250 here. The
    // empty suffix also drops its underscore, so the name has no doubled separator.
    QCOMPARE(a->deviceExpression(QString()).at(14).value,
             QStringLiteral("AUTOVAR_DMXDIM_VAR_TIME = (AUTOVAR_DMXDIM_VAR_TIME + 250)"));
}

// The DALI block has the same twenty entries on a scale that ends at 254: half of it is 127, and
// 10 percent is 25.4, rounded to 25. The upper turning point in the direction switch has to use
// the same end, or the direction would not turn at full level.
void tst_triggerexpressions::daliDimmingWithoutSuffix()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("Dim"));
    auto *a = new CSATriggerAction(CSATriggerAction::DaliDimmerVariations);
    a->setValue(10);
    rule->addAction(a);
    const QList<sVariableDefinition> list = a->deviceExpression(QString());
    QCOMPARE(list.size(), 20);
    QCOMPARE(list.at(0).name, QStringLiteral("AUTOVAR_DALIDIM_VAR_VALUE"));
    QCOMPARE(list.at(0).value, QStringLiteral("254"));
    QCOMPARE(list.at(12).value, QStringLiteral("127"));
    QCOMPARE(list.at(3).value, QStringLiteral("25"));
    QVERIFY(list.at(5).value.contains(QLatin1String(">= 254 )")));
}

// Types 43 and 44 select the DMX and the DALI scale. The rows cover both rounding directions: 1
// percent of 254 is 2.54 and gives 3, 10 percent is 25.4 and gives 25. The negative row works out
// as 4294967295 * 2.54 = 10909216929.3, so the calculation must be wider than 32 bits.
void tst_triggerexpressions::steps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("step");
    QTest::newRow("dmx 0") << 43 << 0 << "0";
    QTest::newRow("dmx 100") << 43 << 100 << "65535";
    QTest::newRow("dmx 5") << 43 << 5 << "3277";
    QTest::newRow("dali 10") << 44 << 10 << "25";
    QTest::newRow("dali 1") << 44 << 1 << "3";
    // Read as unsigned: -1 is 4294967295 percent.
    QTest::newRow("dali -1") << 44 << -1 << "10909216929";
}

// The action belongs to no rule here, so the step has to be computable without a device. The
// suffix X affects the names, not the value that is read.
void tst_triggerexpressions::steps()
{
    QFETCH(int, type);
    QFETCH(int, value);
    CSATriggerAction a(type);
    a.setValue(value);
    QTEST(a.deviceExpression(QStringLiteral("X")).at(3).value, "step");
}

// The range runs one past the known kinds at both ends, so -1 and 45 must behave like any kind
// without dimming and yield an empty list.
void tst_triggerexpressions::otherKindsHaveNone()
{
    for (int t = -1; t <= 45; ++t) {
        CSATriggerAction a(t);
        a.setValue(50);
        QCOMPARE(a.deviceExpression(QStringLiteral("ALL")).isEmpty(), !CSATriggerAction::isDimmerVariations(t));
        if (!CSATriggerAction::isDimmerVariations(t))
            QVERIFY(a.dimmerVariationSuffix().isEmpty());
    }
}

void tst_triggerexpressions::suffixes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("suffix");
    // Target: 0 none, 1 the Chase entry, 2 the Bar page only, 3 the Warm
    // entry of the Bar page.
    QTest::newRow("dmx all") << 43 << 0 << "ALL";
    QTest::newRow("dmx scene") << 43 << 1 << "SCENE_1";
    QTest::newRow("dmx page") << 43 << 2 << "PAGE_1";
    QTest::newRow("dmx scene of the second page") << 43 << 3 << "SCENE_0";
    QTest::newRow("dali broadcast") << 44 << 0 << "BROADCAST__BUS_2_";
}

// The index in a scene suffix counts within the page: Chase gives 1 on the first page, and Warm
// gives 0 on the second. A page without a scene gives its own index instead.
void tst_triggerexpressions::suffixes()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(int, target);
    CSATrigger *rule = f.addRule(QStringLiteral("Dim"));
    auto *a = new CSATriggerAction(type);
    rule->addAction(a);
    if (target == 1) {
        a->setZone(f.stage);
        a->setScene(f.chaseEntry);
    } else if (target == 2) {
        a->setZone(f.bar);
    } else if (target == 3) {
        a->setZone(f.bar);
        a->setScene(f.warmEntry);
    }
    // A broadcast target's text holds blanks, brackets and a digit.
    a->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 1)}, 5, 0, 0));
    // The DALI command is set in the DMX rows as well, so those rows also show that a DMX suffix
    // ignores it.
    QTEST(a->dimmerVariationSuffix(), "suffix");
    const QString suffix = a->dimmerVariationSuffix();
    // The suffix is built into variable names, so other characters of a target text must have been
    // replaced, as the two neighbouring underscores in BROADCAST__BUS_2_ show.
    for (const QChar c : suffix)
        QVERIFY((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit() || c == QLatin1Char('_'));
}

void tst_triggerexpressions::snapshotResolvesTheRules()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("Door"));
    rule->event()->setType(CSATriggerCondition::PortHeld);
    // This must follow setType(): a change to a port kind takes over the device's port count, and
    // a changed count clears value and mask. Bits 0x1 under mask 0x3 mean port one set, port two
    // clear and the other two ignored, hence the pattern 10--.
    rule->event()->port().setValueAndMask(0x1, 0x3);
    auto *scene = new CSATriggerCondition(CSATriggerCondition::SceneStarted);
    scene->setZone(f.stage);
    scene->setScene(f.chaseEntry);
    rule->addCondition(scene);
    auto *dmx = new CSATriggerCondition(CSATriggerCondition::DmxInValue);
    dmx->dmxIn().setAddress(10);
    dmx->dmxIn().setUniverse(2);
    rule->addCondition(dmx);
    auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
    start->setZone(f.bar);
    start->setScene(f.warmEntry);
    start->setValueVariable(f.counter);
    rule->addAction(start);
    auto *dali = new CSATriggerAction(CSATriggerAction::DaliCommand);
    dali->setDaliCommand(triggertest::daliCommand(12, 3));
    rule->addAction(dali);
    auto derived = std::make_unique<CSATrigger>(QStringLiteral("Time trigger: Intro"), CSATrigger::TimeTrigger);
    derived->setDevice(f.device);

    // The derived rule is not in the device's own list, so it is passed separately. It comes after
    // the device's rules and has position -1.
    const CSATriggerSnapshot s = CSATriggerSnapshot::take(f.device, {derived.get()});
    QCOMPARE(s.deviceName, QStringLiteral("Main"));
    QCOMPARE(s.portCount, 4);
    QCOMPARE(s.rules.size(), 2);
    const CSATriggerSnapshot::Rule &r = s.rules.at(0);
    QCOMPARE(r.position, 0);
    QCOMPARE(r.origin, int(CSATrigger::User));
    QVERIFY(r.isWritten());
    QCOMPARE(r.event.type, int(CSATriggerCondition::PortHeld));
    QCOMPARE(r.event.port.patternText(), QStringLiteral("10--"));
    QCOMPARE(r.conditions.at(0).zoneIndex, 0);
    QCOMPARE(r.conditions.at(0).sceneIndexInZone, 1);
    QCOMPARE(r.conditions.at(0).sceneNumber, f.device->sceneNumber(f.chaseEntry));
    // Names and expressions count from zero, so address 10 in universe 2 becomes 9 and 1, while
    // the universe field keeps the 2 as it was set.
    QCOMPARE(r.conditions.at(1).dmxIn.variableName, QStringLiteral("AUTOVAR_DMX_IN_9_1"));
    QCOMPARE(r.conditions.at(1).dmxIn.expression, QStringLiteral("hard_DmxIn(9,1)"));
    QCOMPARE(r.conditions.at(1).dmxIn.universe, 2);
    QCOMPARE(r.actions.at(0).zoneIndex, 1);
    QCOMPARE(r.actions.at(0).sceneNumber, f.device->sceneNumber(f.warmEntry));
    QCOMPARE(r.actions.at(0).valueVariableName, QStringLiteral("Counter"));
    QCOMPARE(r.actions.at(0).priority, uint8_t(100));
    QCOMPARE(r.actions.at(1).daliCommands.size(), 1);
    QCOMPARE(r.actions.at(1).daliCommands.at(0).id, 12);
    // The derived rule is told apart.
    QCOMPARE(s.rules.at(1).origin, int(CSATrigger::TimeTrigger));
    QCOMPARE(s.rules.at(1).position, -1);
    QVERIFY(!derived->isUserRule());
    // The snapshot keeps its values when the model changes after it.
    f.chaseEntry->scene()->setName(QStringLiteral("Renamed"));
    rule->setName(QStringLiteral("Other"));
    QCOMPARE(s.rules.at(0).name, QStringLiteral("Door"));
}

void tst_triggerexpressions::snapshotDeclaresEachVariableOnce()
{
    TriggerFixture f;
    for (int i = 0; i < 3; ++i) {
        CSATrigger *rule = f.addRule(QStringLiteral("Rule %1").arg(i));
        auto *dim = new CSATriggerAction(CSATriggerAction::DmxDimmerVariations);
        dim->setValue(5);
        rule->addAction(dim);
        auto *set = new CSATriggerAction(CSATriggerAction::DimmerSet);
        set->setValueSource(CSATriggerAction::DmxIn);
        set->dmxIn().setAddress(3 + i);
        rule->addAction(set);
        // Rule 0 is written, rule 1 is active but superseded, and rule 2 is inactive. The inputs
        // use addresses 3, 4 and 5, so an input taken from an unwritten rule would appear as an
        // extra variable.
        rule->setSuperseded(i == 1);
        rule->setActive(i != 2);
    }
    // A DALI dimming on the second page.
    CSATrigger *dali = f.addRule(QStringLiteral("Dali"));
    auto *daliDim = new CSATriggerAction(CSATriggerAction::DaliDimmerVariations);
    daliDim->setDaliCommand(sDaliCommand(QList<sDaliTarget>{sDaliTarget(4, 0, 0)}, 5, 0, 0));
    dali->addAction(daliDim);

    const CSATriggerSnapshot s = CSATriggerSnapshot::take(f.device);
    QCOMPARE(s.rules.size(), 4);
    QVERIFY(!s.rules.at(1).isWritten());
    QVERIFY(!s.rules.at(2).isWritten());
    // In the order met: the twenty dimming variables of the active rules
    // (shared by name), the DMX input of the written rule, the DALI
    // dimming's twenty.
    QCOMPARE(s.variables.size(), 20 + 1 + 20);
    QCOMPARE(s.variables.at(0).name, QStringLiteral("AUTOVAR_DMXDIM_ALL_VAR_VALUE"));
    QCOMPARE(s.variables.at(20).name, QStringLiteral("AUTOVAR_DMX_IN_2_0"));
    QCOMPARE(s.variables.at(20).value, QStringLiteral("hard_DmxIn(2,0)"));
    QCOMPARE(s.variables.at(21).name, QStringLiteral("AUTOVAR_DALIDIM_BROADCAST__BUS_1__VAR_VALUE"));
    // Each dimming action names where its twenty start; an inactive rule's
    // none.
    QCOMPARE(s.rules.at(0).actions.at(0).dimmerVariables, 0);
    // The superseded rule still points at the shared block, since it is active, although its DMX
    // input is not declared.
    QCOMPARE(s.rules.at(1).actions.at(0).dimmerVariables, 0);
    QCOMPARE(s.rules.at(2).actions.at(0).dimmerVariables, -1);
    QCOMPARE(s.rules.at(3).actions.at(0).dimmerVariables, 21);
    QCOMPARE(s.variables.at(21 + 16).name, QStringLiteral("AUTOVAR_DALIDIM_BROADCAST__BUS_1__FUNC_HOLD"));
    QCOMPARE(s.rules.at(0).actions.at(0).dimmerSuffix, QStringLiteral("ALL"));
}

void tst_triggerexpressions::snapshotLeavesInvalidAndUserNamedInputsOut()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("In"));
    auto gone = std::make_unique<CSAVariable>(QStringLiteral("gone"), 0);
    rule->event()->setType(CSATriggerCondition::DmxInChanged);
    rule->event()->dmxIn().setAddressVariable(gone.get());
    // The variable has to be alive when it is assigned and gone before the snapshot is taken, so
    // that the reference holds a UUID that no longer resolves.
    gone.reset();
    auto *named = new CSATriggerCondition(CSATriggerCondition::DmxInValue);
    named->dmxIn().setAddress(1);
    rule->addCondition(named);
    // A user variable already has the automatic name.
    f.variables.add(QStringLiteral("AUTOVAR_DMX_IN_0_0"), 50);
    const CSATriggerSnapshot s = CSATriggerSnapshot::take(f.device);
    QVERIFY(!s.rules.at(0).event.dmxIn.valid);
    QVERIFY(s.rules.at(0).event.dmxIn.expression.isEmpty());
    QVERIFY(s.rules.at(0).conditions.at(0).dmxIn.valid);
    // Both inputs stay out for different reasons: the event's reference is invalid, while the
    // condition's is valid but its name is already taken by the user variable.
    QVERIFY(s.variables.isEmpty());
}

QTEST_GUILESS_MAIN(tst_triggerexpressions)
#include "tst_triggerexpressions.moc"
