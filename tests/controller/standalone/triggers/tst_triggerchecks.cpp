// The checks of events, conditions and actions before rules are stored or
// written: errors with kind checks, warnings without.

#include "TriggerTestSupport.h"

#include <QTest>

using triggertest::TriggerFixture;

namespace {

// Pairs the two results of validate(): the text it returns and the flag it changes through its
// argument. The flag starts as true, so it is false only if a check cleared it.
struct CheckResult
{
    bool ok = true;
    QString message;
};

// The two switches are independent: kind asks for the errors about missing data, warnings for the
// hints about scenes that may not end. Tests combine them to show which switch a message depends
// on.
CheckResult checkCondition(const sTriggerConditionData &data, bool kind, bool warnings)
{
    CheckResult r;
    r.message = data.validate(r.ok, kind, warnings);
    return r;
}

CheckResult checkAction(const sTriggerActionData &data, bool kind)
{
    CheckResult r;
    r.message = data.validate(r.ok, kind);
    return r;
}

} // namespace

class tst_triggerchecks : public QObject
{
    Q_OBJECT

private slots:
    void conditionErrors_data();
    void conditionErrors();
    void dmxInValues_data();
    void dmxInValues();
    void sceneEndingWarnings();
    void actionErrors_data();
    void actionErrors();
    void valueSources();
};

// Each row names a condition type, whether its data is filled in, and the expected message. An
// empty message means that the condition must pass.
void tst_triggerchecks::conditionErrors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("message");
    const auto row = [](const char *tag, int type, bool filled, const char *message) {
        QTest::newRow(tag) << type << filled << QString::fromLatin1(message);
    };
    row("time empty", 0, false, "Missing time data");
    row("time", 0, true, "");
    // Port kinds share one rule: the mask must select at least one port.
    for (int t : {1, 2, 3, 23}) {
        QTest::addRow("port %d without mask", t) << t << false << QStringLiteral("Missing port data");
        QTest::addRow("port %d", t) << t << true << QString();
    }
    for (int t = 4; t <= 9; ++t) {
        QTest::addRow("scene %d without entry", t) << t << false << QStringLiteral("Missing scene data");
        QTest::addRow("scene %d", t) << t << true << QString();
    }
    // Both zone kinds report an empty zone with a wording of their own, unlike the "Missing ..."
    // messages of the others.
    row("zone playing empty", 10, false, "Zone is empty");
    row("zone stopped empty", 18, false, "Zone is empty");
    row("zone stopped", 18, true, "");
    row("button none", 14, false, "Missing button data");
    row("button", 14, true, "");
    row("dmx in deleted variable", 21, false, "Missing DMX input data");
    row("dmx in changed deleted variable", 22, false, "Missing DMX input data");
    row("dmx in", 22, true, "");
    // These kinds pass with everything left unfilled, so the checks must not demand data that a
    // kind does not use.
    for (int t : {11, 12, 16, 17, 19, 20})
        QTest::addRow("no data %d", t) << t << false << QString();
}

void tst_triggerchecks::conditionErrors()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(bool, filled);
    QFETCH(QString, message);
    sTriggerConditionData d;
    d.type = type;
    // Values set beside the one the kind needs do not help.
    d.port.setValueAndMask(0xf, filled ? 0x1 : 0);
    d.timeText = filled ? QStringLiteral("4,2,0,0,750,0,0,0,0,0") : QString();
    d.zone = filled ? f.stage : nullptr;
    d.scene = filled ? f.chaseEntry : nullptr;
    // Index 0 is a real button, so "none" has to be -1; a check for zero would refuse the first
    // button.
    d.buttonIndex = filled ? 0 : -1;
    // The variable is destroyed before the check runs, so the unfilled case holds a reference that
    // was once set but no longer leads to a variable. That must count as missing, just as if none
    // had been given.
    auto gone = std::make_unique<CSAVariable>(QStringLiteral("gone"), 0);
    d.dmxIn.setAddressVariable(filled ? f.level : gone.get());
    gone.reset();
    const CheckResult errors = checkCondition(d, true, false);
    QCOMPARE(errors.message, message);
    // Flag and message have to agree: a refusal always carries a text here, and a pass never does.
    QCOMPARE(errors.ok, message.isEmpty());
    // With kind checks off every condition passes.
    const CheckResult warnings = checkCondition(d, false, false);
    QVERIFY(warnings.ok);
    QVERIFY(warnings.message.isEmpty());
}

// Rows sit on both sides of the limits: 0 and 255 are taken, -1 and 300 are not. Blanks around a
// number are ignored, but blanks between two numbers make the value invalid.
void tst_triggerchecks::dmxInValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("none: every change") << "" << true;
    QTest::newRow("blanks only") << "  " << true;
    QTest::newRow("lowest") << "0" << true;
    QTest::newRow("highest") << "255" << true;
    QTest::newRow("with blanks") << " 128 " << true;
    QTest::newRow("a range") << "100-300" << false;
    QTest::newRow("above a channel's values") << "300" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("not a number") << "half" << false;
    QTest::newRow("two numbers") << "10 20" << false;
    QTest::newRow("fraction") << "12.5" << false;
}

// A DMX-in value is compared with the channel as one number of 0 to 255;
// anything else could never be written as a comparison that holds.
void tst_triggerchecks::dmxInValues()
{
    TriggerFixture f;
    QFETCH(QString, value);
    QFETCH(bool, taken);
    const QString reason = QStringLiteral("The DMX In value must be one whole number from 0 to 255");
    // The refusal function is tested directly first, where an empty string means accepted, and
    // then through validate() below.
    QCOMPARE(sTriggerConditionData::dmxInValueRefusal(value), taken ? QString() : reason);
    for (int type : {int(CSATriggerCondition::DmxInValue), int(CSATriggerCondition::DmxInChanged)}) {
        sTriggerConditionData d;
        d.type = type;
        // A live address variable keeps the missing-data error out of the way, so only the value
        // text can make the check fail.
        d.dmxIn.setAddressVariable(f.level);
        d.valueText = value;
        const CheckResult errors = checkCondition(d, true, false);
        // Only the value kind compares; the changed kind ignores the text.
        const bool fails = !taken && type == CSATriggerCondition::DmxInValue;
        QCOMPARE(errors.message, fails ? reason : QString());
        QCOMPARE(errors.ok, !fails);
        QVERIFY(checkCondition(d, false, false).ok);
    }
}

void tst_triggerchecks::sceneEndingWarnings()
{
    TriggerFixture f;
    sTriggerConditionData d;
    d.type = CSATriggerCondition::SceneEnding;
    d.zone = f.stage;
    d.scene = f.introEntry;
    // Endless loops: only the looping message, with or without kind checks.
    f.introEntry->setLoop(0);
    // Release is off too, which would earn a warning of its own. Only the looping message is
    // expected, so the loop count is judged first.
    f.introEntry->setReleaseMode(false);
    CheckResult r = checkCondition(d, false, true);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Scene Intro is looping endlessly, it won't stop by itself"));
    QCOMPARE(checkCondition(d, true, true).message, r.message);
    // A single pass ends the endless loop, and the release warning that it covered now comes
    // through.
    f.introEntry->setLoop(1);
    r = checkCondition(d, false, true);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Scene Intro will not release at end"));
    f.introEntry->setReleaseMode(true);
    QVERIFY(checkCondition(d, false, true).ok);
    // Only when asked for, and only for the ending kind.
    f.introEntry->setLoop(0);
    // The scene loops endlessly again, so a warning is due, yet none may appear while warnings are
    // switched off.
    QVERIFY(checkCondition(d, true, false).ok);
    // The loop count is still 0 here, so only the change of kind can explain the pass.
    d.type = CSATriggerCondition::SceneStopped;
    QVERIFY(checkCondition(d, false, true).ok);
}

void tst_triggerchecks::actionErrors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("message");
    // These actions need a zone; the next group reports the scene instead, even though zone and
    // scene are both missing in its unfilled rows.
    for (int t : {0, 1, 2, 3, 9, 42}) {
        QTest::addRow("zone %d missing", t) << t << false << QStringLiteral("Missing zone data");
        QTest::addRow("zone %d", t) << t << true << QString();
    }
    for (int t : {4, 5, 6, 7, 10, 41}) {
        QTest::addRow("scene %d missing", t) << t << false << QStringLiteral("Missing scene data");
        QTest::addRow("scene %d", t) << t << true << QString();
    }
    QTest::newRow("syslog empty") << 31 << false << QStringLiteral("Missing syslog message");
    QTest::newRow("syslog") << 31 << true << QString();
    QTest::newRow("dali none") << 34 << false << QStringLiteral("Dali data is invalid");
    QTest::newRow("dali dimming none") << 44 << false << QStringLiteral("Dali data is invalid");
    QTest::newRow("dali") << 34 << true << QString();
    // Unfilled means something else for this kind: the variable exists but is outside the
    // project's list, and that is reported as missing.
    QTest::newRow("expression outside the list") << 35 << false << QStringLiteral("Missing value variable data");
    QTest::newRow("expression") << 35 << true << QString();
    for (int t = 36; t <= 39; ++t) {
        QTest::addRow("packet %d empty", t) << t << false << QStringLiteral("Missing packet data");
        QTest::addRow("packet %d", t) << t << true << QString();
    }
    for (int t : {8, 11, 13, 26, 28, 32, 40, 43})
        QTest::addRow("no data %d", t) << t << false << QString();
}

void tst_triggerchecks::actionErrors()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(bool, filled);
    QFETCH(QString, message);
    sTriggerActionData d;
    d.type = type;
    d.zone = filled ? f.stage : nullptr;
    d.scene = filled ? f.introEntry : nullptr;
    d.text = filled ? QStringLiteral("text") : QString();
    // The helper's first argument decides between the rows: with 0 the command counts as invalid,
    // with 5 it is accepted.
    d.daliCommand = triggertest::daliCommand(filled ? 5 : 0, 1);
    // Loose exists but is not one of the project's variables.
    d.valueVariableUuid = filled ? f.counter->getUuid() : f.loose->getUuid();
    const CheckResult errors = checkAction(d, true);
    QCOMPARE(errors.message, message);
    QCOMPARE(errors.ok, message.isEmpty());
    // With kind checks off even the unfilled actions pass, as long as no value source asks for
    // data.
    QVERIFY(checkAction(d, false).ok);
}

void tst_triggerchecks::valueSources()
{
    TriggerFixture f;
    sTriggerActionData d;
    d.type = CSATriggerAction::StartScene;
    d.valueSource = CSATriggerAction::Variable;
    // The value source is complete at first, so the missing scene is the only error. Clearing the
    // id below adds a second one, and a single message is returned for both.
    d.valueVariableUuid = f.counter->getUuid();
    CheckResult r = checkAction(d, true);
    QCOMPARE(r.message, QStringLiteral("Missing scene data"));
    // The later check's message wins.
    d.valueVariableUuid.clear();
    r = checkAction(d, true);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Missing value variable data"));
    // Without kind checks: not ok, and no message.
    r = checkAction(d, false);
    QVERIFY(!r.ok);
    QVERIFY(r.message.isEmpty());
    // A variable outside the project's list is enough for a value source.
    d.type = CSATriggerAction::DimmerSet;
    d.valueVariableUuid = f.loose->getUuid();
    QVERIFY(checkAction(d, true).ok);
    // The same loose variable that served as a value source is refused here: an expression needs a
    // member of the project's list, not just an existing variable.
    d.type = CSATriggerAction::EvaluateExpression;
    QCOMPARE(checkAction(d, true).message, QStringLiteral("Missing value variable data"));
    // A DMX input source must be a valid reference.
    d.type = CSATriggerAction::DimmerSet;
    d.valueSource = CSATriggerAction::DmxIn;
    // Universes 101 and 100 pin the upper limit, with 100 the last one accepted. A bad DMX
    // reference is reported with the same text as a missing variable.
    d.dmxIn.setUniverse(101);
    QCOMPARE(checkAction(d, true).message, QStringLiteral("Missing value variable data"));
    d.dmxIn.setUniverse(100);
    QVERIFY(checkAction(d, true).ok);
    // With no variable list installed nothing is in it.
    ISAVariableList::setCurrent(nullptr);
    d.type = CSATriggerAction::EvaluateExpression;
    d.valueSource = 0;
    // The counter's id stays the same for both checks below. Only the installed list changes, so
    // membership in that list decides the result.
    d.valueVariableUuid = f.counter->getUuid();
    QVERIFY(!checkAction(d, true).ok);
    // The current list is set through a static call and not held by the action data, so it has to
    // be put back before the next check can find the counter.
    ISAVariableList::setCurrent(&f.variables);
    QVERIFY(checkAction(d, true).ok);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_triggerchecks)
#include "tst_triggerchecks.moc"
