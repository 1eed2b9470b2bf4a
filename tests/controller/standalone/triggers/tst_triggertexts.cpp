// The texts of actions, events and conditions and the names of the kinds.

#include "TriggerTestSupport.h"

#include <QTest>

using triggertest::TriggerFixture;

// The table functions name a kind or a time text and the expected wording; the matching test
// builds one rule on a fresh fixture, fills in the record and lets QTEST compare description()
// with the column "text".
class tst_triggertexts : public QObject
{
    Q_OBJECT

private slots:
    void actionTexts_data();
    void actionTexts();
    void conditionTexts_data();
    void conditionTexts();
    void eventHasNoPrefix();
    void kindNames_data();
    void kindNames();
    void timeTexts_data();
    void timeTexts();
};

void tst_triggertexts::actionTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withScene");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The tag starts with the kind's code, so a failing row names the kind directly.
    const auto row = [](const char *tag, int type, bool scene, int value, const char *text) {
        QTest::newRow(tag) << type << scene << value << QString::fromUtf8(text);
    };
    row("0", 0, true, 0, "Start next scene (Stage) with priority (100)");
    // Without a zone or a scene the start and step kinds show a dash, while the modifier kinds
    // from 11 to 27 read "(All)": for them a missing scene is a valid choice that means every
    // scene.
    row("0 no zone", 0, false, 0, "Start next scene (-) with priority (100)");
    row("1", 1, true, 0, "Start previous scene (Stage) with priority (100)");
    row("2", 2, true, 0, "Start first scene (Stage) with priority (100)");
    row("3", 3, true, 0, "Start last scene (Stage) with priority (100)");
    row("4", 4, true, 0, "Start (Intro) with priority (100)");
    // For this kind the test still sets a zone, but pairs it with f.warmEntry, which is not an
    // entry of that zone, so the name must not appear.
    row("4 scene gone", 4, false, 0, "Start (-) with priority (100)");
    row("5", 5, true, 0, "Resume (Intro) with priority (100)");
    row("6", 6, true, 0, "Pause (Intro) with priority (100)");
    row("7", 7, true, 0, "Stop (Intro) with priority (100)");
    row("8", 8, true, 0, "Stop all scenes");
    row("9", 9, true, 0, "Start random scene (Stage)");
    row("10", 10, true, 0, "Next step (Intro)");
    row("10 no scene", 10, false, 0, "Next step (-)");
    row("11", 11, false, 10, "Increase dimmer: 10% (All)");
    row("12", 12, true, 10, "Decrease dimmer: 10% (Intro)");
    row("13", 13, true, 50, "Set dimmer value: 50% (Intro)");
    row("14", 14, true, 5, "Increase saturation: 5% (Intro)");
    row("15", 15, true, 5, "Decrease saturation: 5% (Intro)");
    row("16", 16, true, 5, "Set saturation value: 5% (Intro)");
    row("17", 17, true, 5, "Increase hue: 5% (Intro)");
    row("18", 18, true, 5, "Decrease hue: 5% (Intro)");
    row("19", 19, true, 5, "Set hue value: 5% (Intro)");
    row("20", 20, true, 5, "Increase speed: 5% (Intro)");
    row("21", 21, true, 5, "Decrease speed: 5% (Intro)");
    // The value is printed as an unsigned 32-bit number: -1 becomes 4294967295. The text does not
    // limit it to 100 percent.
    row("22 negative value", 22, false, -1, "Set speed value: 4294967295% (All)");
    // Kinds 23 and 24 leave the value out although the row sets 5; 25 and 26 show it without a
    // percent sign.
    row("23", 23, true, 5, "Increase extra color: (Intro)");
    row("24", 24, false, 5, "Decrease extra color: (All)");
    row("25", 25, true, 80, "Set extra color value: 80 (Intro)");
    row("26", 26, true, 255, "Set color value: 255 (Intro)");
    row("27", 27, false, 0, "Reset scene modifiers (All)");
    row("28", 28, false, 0, "Blackout: On");
    row("29", 29, false, 0, "Blackout: Off");
    row("30", 30, false, 0, "Blackout: Toggle");
    // The typed text contains "%1" and has to come out unchanged. If the description were put
    // together so that a later QString::arg() ran over this text, the marker would be replaced.
    row("31", 31, false, 0, "Syslog (hello %1)");
    row("32", 32, false, 0, "Override channel");
    row("33", 33, false, 0, "Clear channel override");
    row("34", 34, false, 0, "Send Dali command");
    row("35", 35, false, 0, "Evaluate expression (Counter)");
    row("36", 36, false, 0, "Send UDP (hello %1)");
    row("37", 37, false, 0, "Send UDP (hello %1)");
    row("38", 38, false, 0, "Send RS232 (hello %1)");
    row("39", 39, false, 0, "Send RS232 (hello %1)");
    row("40", 40, false, 0, "System restart");
    row("41", 41, true, 0, "Restart (Intro) with priority (100)");
    row("42", 42, true, 0, "Stop zone");
    row("43", 43, true, 0, "Perform DMX dimmer variations");
    row("44", 44, true, 0, "Perform Dali dimmer variations");
    // Codes on either side of 0 to 44 give an empty text.
    row("45", 45, true, 0, "");
    row("-1", -1, true, 0, "");
}

void tst_triggertexts::actionTexts()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(bool, withScene);
    QFETCH(int, value);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(type);
    rule->addAction(a);
    // Rows with a scene get both the zone and the entry; the kind decides which name is shown,
    // "Stage" for 0 to 3 and 9, "Intro" for those that act on one scene.
    if (withScene) {
        a->setZone(f.stage);
        a->setScene(f.introEntry);
    } else if (type == CSATriggerAction::StartScene) {
        // The scene is no entry of the zone any more.
        a->setZone(f.stage);
        a->setScene(f.warmEntry);
    }
    // Value, text and variable are set for each row, also where the kind has no use for them.
    // "Blackout: On" in row 28 therefore also shows that nothing leaks into the wording.
    a->setValue(value);
    a->setText(QStringLiteral("hello %1"));
    a->setValueVariable(f.counter);
    QTEST(a->description(), "text");
}

void tst_triggertexts::conditionTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("negated");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *tag, int type, bool negated, const char *text) {
        QTest::newRow(tag) << type << negated << QString::fromUtf8(text);
    };
    row("0", 0, false, "IF Time: 12:30 Every Day");
    // The brackets hold one character per port, lowest bit first. Value 0x1 under mask 0x5 covers
    // ports 1 and 3: port 1 must be 1, port 3 must be 0, and ports 2 and 4 are dashes because the
    // mask leaves them out.
    row("1", 1, false, "IF Port Released P:1-4(1-0-)");
    row("2", 2, true, "IF NOT Port Pressed P:1-4(1-0-)");
    row("3", 3, false, "IF Port Held P:1-4(1-0-)");
    row("4", 4, false, "IF Scene Started (Intro)");
    row("5", 5, false, "IF Scene Resumed (Intro)");
    row("6", 6, false, "IF Scene Restarted (Intro)");
    row("7", 7, false, "IF Scene Paused (Intro)");
    row("8", 8, false, "IF Scene Stopped (Intro)");
    row("9", 9, false, "IF Scene Ending (Intro)");
    row("10", 10, false, "IF Zone Playing (Stage)");
    row("11", 11, false, "IF Blackout On");
    row("12", 12, false, "IF Audio Beat");
    // The test sets no button, so the three button kinds show the index -1.
    row("13", 13, false, "IF Button Released (-1)");
    row("14", 14, false, "IF Button Pressed (-1)");
    row("15", 15, false, "IF Button Held (-1)");
    // The value text is "not a number" here, which the description shows as 0.
    row("16", 16, false, "IF Variable(Counter) Value(0)");
    row("17", 17, false, "IF Variable Changed");
    row("18", 18, false, "IF Zone Stopped (Stage)");
    row("19", 19, false, "IF Show Loaded");
    row("20", 20, false, "IF Show Unloaded");
    row("21", 21, false, "IF DMX In Value");
    row("22", 22, false, "IF DMX In Changed");
    row("23", 23, false, "IF Port Changed P:1-4(1-0-)");
    // Unknown kinds have no wording of their own, but the prefix and its trailing blank remain.
    row("24", 24, true, "IF NOT ");
    row("-1", -1, false, "IF ");
}

void tst_triggertexts::conditionTexts()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(bool, negated);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *c = new CSATriggerCondition(0);
    rule->addCondition(c);
    c->setType(type);
    c->setNegated(negated);
    c->setTimeText(QStringLiteral("4,2,0,0,750,0,0,0,0,0"));
    c->port().setValueAndMask(0x1, 0x5);
    c->setZone(f.stage);
    c->setScene(f.introEntry);
    c->setVariable(f.counter);
    c->setValueText(QStringLiteral("not a number"));
    QTEST(c->description(), "text");
}

// The prefix depends on the place a record has in the rule, not on the record: as the event it
// drops both "IF" and "NOT", even though isNegated() is set.
void tst_triggertexts::eventHasNoPrefix()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    CSATriggerCondition *event = rule->event();
    event->setType(CSATriggerCondition::SceneStarted);
    event->setNegated(true);
    event->setZone(f.stage);
    event->setScene(f.introEntry);
    QCOMPARE(event->description(), QStringLiteral("Scene Started (Intro)"));
    // The same record as a condition of the rule.
    auto *copy = new CSATriggerCondition(*event);
    rule->addCondition(copy);
    QCOMPARE(copy->description(), QStringLiteral("IF NOT Scene Started (Intro)"));
    // 24 is the first code past the known kinds. With no prefix either, the event's text is
    // completely empty, unlike the "IF NOT " of a condition.
    event->setType(24);
    QCOMPARE(event->description(), QString());
    // A removed variable reads "Unknown"; a port condition without ports.
    auto *variable = new CSATriggerCondition(CSATriggerCondition::VariableValue);
    rule->addCondition(variable);
    variable->setVariable(f.loose.get());
    variable->setValueText(QStringLiteral("12"));
    QCOMPARE(variable->description(), QStringLiteral("IF Variable(Loose) Value(12)"));
    // This destroys the variable while the condition still refers to it. The condition has to
    // notice that instead of following a dead pointer, and it keeps its value text 12.
    f.loose.reset();
    QCOMPARE(variable->description(), QStringLiteral("IF Variable(Unknown) Value(12)"));
    auto *port = new CSATriggerCondition(CSATriggerCondition::PortChanged);
    rule->addCondition(port);
    QCOMPARE(port->port().portCount(), 4);
    // The range is written as 1 to the port count, so no ports give "1-0" and empty brackets; the
    // default of 4 gave "1-4".
    port->port().setPortCount(0);
    QCOMPARE(port->description(), QStringLiteral("IF Port Changed P:1-0()"));
}

void tst_triggertexts::kindNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const char *const names[] = {
        "Time trigger",    "Port: Released",   "Port: Pressed",    "Port: Held",        "Scene: Started",
        "Scene: Resumed",  "Scene: Restarted", "Scene: Paused",    "Scene: Stopped",    "Scene: Ending",
        "Zone: Playing",   "Blackout: On",     "Audio: Beat",      "Button: Released",  "Button: Pressed",
        "Button: Held",    "Variable: Value",  "Variable: Changed", "Zone: Stopped",    "Show: Loaded",
        "Show: Unloaded",  "DMX In: Value",    "DMX In: Changed",  "Port: Changed"};
    // The position in the array is the kind's code, so the order of the names matters and the
    // bound has to grow together with the array.
    for (int t = 0; t < 24; ++t)
        QTest::addRow("%d", t) << t << QString::fromLatin1(names[t]);
    QTest::newRow("24") << 24 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void tst_triggertexts::kindNames()
{
    QFETCH(int, type);
    QTEST(CSATriggerCondition::kindText(type), "text");
}

void tst_triggertexts::timeTexts_data()
{
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("text");
    // Date mode, time mode, first and second date, three times, two spare
    // numbers, the sun flag.
    QTest::newRow("once every day") << "4,2,0,0,750,0,0,0,0,0" << "Time: 12:30 Every Day";
    // In time mode 4 the 720 is not shown; the last number alone chooses between sunrise and
    // sunset.
    QTest::newRow("sunrise") << "4,4,0,0,720,0,0,0,0,0" << "Time: Sunrise Every Day";
    QTest::newRow("sunset") << "4,4,0,0,720,0,0,0,0,1" << "Time: Sunset Every Day";
    // 600 is the start, 1380 the end at 23:00, and 30 the step in minutes, shown as 00:30.
    QTest::newRow("repeated") << "4,1,0,0,600,1380,30,0,0,0" << "Time: 10:00 Every Day Every 00:30 till 23:00";
    // Months are stored as hundreds: 300 is March and 500 is May.
    QTest::newRow("month range") << "1,2,300,500,600,0,0,0,0,0" << "Time: 10:00 from March to May";
    // Weekdays count from 32 for Sunday, so 33 is Monday and 35 Wednesday. Two equal dates shrink
    // to a single name instead of "from Monday to Monday".
    QTest::newRow("same weekday range") << "1,2,33,33,600,0,0,0,0,0" << "Time: 10:00 Monday";
    QTest::newRow("weekday range") << "1,2,33,35,600,0,0,0,0,0" << "Time: 10:00 from Monday to Wednesday";
    // Month and weekday can share one number: 333 is 300 + 33, March and Monday, and 1037 is 1000
    // + 37, October and Friday.
    QTest::newRow("weekdays of some months")
        << "1,1,333,1037,480,1320,15,0,0,0"
        << "Time: 08:00 from Monday to Friday from March to October. Every 00:15 till 22:00";
    QTest::newRow("open period") << "1,2,0,0,600,0,0,0,0,0" << "Time: 10:00 Every Day";
    // Numbered weekdays use tens plus the day: 41 is 40 + 1, the first Monday, and 80 is 80 + 0,
    // the last Sunday.
    QTest::newRow("first monday") << "2,2,41,0,600,0,0,0,0,0" << "Time: 10:00 First Monday";
    QTest::newRow("last sunday") << "2,2,80,0,600,0,0,0,0,0" << "Time: 10:00 Last Sunday";
    QTest::newRow("sunday code") << "2,2,32,0,600,0,0,0,0,0" << "Time: 10:00 Sunday";
    // Split as above, 1331 would need a thirteenth month.
    QTest::newRow("no date") << "2,2,1331,0,600,0,0,0,0,0" << "Time: 10:00 Invalid date";
    // The monthly rules of the calendar dialog: date mode 1.
    QTest::newRow("every month, first monday") << "1,2,41,41,480,0,0,0,0,0" << "Time: 08:00 First Monday";
    QTest::newRow("every month, last friday") << "1,2,85,85,480,0,0,0,0,0" << "Time: 08:00 Last Friday";
    // 53 is 50 + 3, the second Wednesday, and 73 is 70 + 3, the fourth.
    QTest::newRow("every month, second to fourth wednesday")
        << "1,2,53,73,480,0,0,0,0,0" << "Time: 08:00 from Second Wednesday to Fourth Wednesday";
}

void tst_triggertexts::timeTexts()
{
    TriggerFixture f;
    QFETCH(QString, timeText);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    rule->event()->setTimeText(timeText);
    QTEST(rule->event()->description(), "text");
}

QTEST_GUILESS_MAIN(tst_triggertexts)
#include "tst_triggertexts.moc"
