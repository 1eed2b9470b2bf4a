// The rule elements of the project file: each event, condition and action
// kind with its attributes in order, older numbering, damaged values and
// bounds.

#include "CSATriggerLimits.h"
#include "TriggerTestSupport.h"

#include <QRegularExpression>
#include <QTest>

using triggertest::fillCondition;
using triggertest::fixedUuid;
using triggertest::loadFrom;
using triggertest::TriggerFixture;
using triggertest::xmlOf;

namespace {

// The start of a written condition, up to and including VERSION. It takes the kind and then TRUE
// or FALSE through two arg() calls and leaves the tag open, so that a test can append the
// attributes of the kind or just "/>".
const QString head = QStringLiteral("<KVLTLCONDITION KVLTLTYPE=\"%1\" KVLTLNEGATED=\"%2\" VERSION=\"2\"");

} // namespace

// Most tests here write an object with xmlOf(), compare the text, read it with loadFrom() into a
// fresh object and write that again. Comparing whole strings fixes the order of the attributes as
// well as their values.
class tst_triggerxml : public QObject
{
    Q_OBJECT

private slots:
    void conditionAttributes_data();
    void conditionAttributes();
    void sceneConditionByVariableKeepsItsZone();
    void sceneConditionOfAnotherDevicePage();
    void olderConditionNumbering_data();
    void olderConditionNumbering();
    void actionAttributes();
    void deletedDmxInputVariableStaysReported();
    void everyActionKindReadsBack_data();
    void everyActionKindReadsBack();
    void actionValuesAndPriorities_data();
    void actionValuesAndPriorities();
    void daliCommandsOfAnIndentedFile();
    void olderActionSceneNamesTheEntry();
    void ruleAttributesAndLists();
    void ruleFlagsAndLists_data();
    void ruleFlagsAndLists();
    void boundsOfADamagedFile();
};

// Each row gives what must follow the common head. Kinds that need no data end straight away with
// "/>", so an attribute written for the wrong kind makes the comparison fail.
void tst_triggerxml::conditionAttributes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tail");
    const QString port = QStringLiteral(" KVLTLBASE=\"4\" KVLTLVALUE=\"1000\" KVLTLMASK=\"1010\"/>");
    // The scene is named by the id of the show scene, fixedUuid(2), and the page by that of the
    // zone. Older files used the id of the entry instead; sceneConditionOfAnotherDevicePage()
    // reads both forms.
    const QString scene = QStringLiteral(" KVLTLSCENEVALTYPE=\"0\" KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/>")
                              .arg(fixedUuid(2), fixedUuid(30));
    const QString zone = QStringLiteral(" KVLTLPAGE=\"%1\"/>").arg(fixedUuid(31));
    const QString button = QStringLiteral(" KVLTLINDEX=\"2\"/>");
    const QString variable = QStringLiteral(" KVLVARIABLE=\"%1\" KVLTLVALUE=\"7\"/>").arg(fixedUuid(10));
    const QString dmx = QStringLiteral(" DMX=\"0|10||0|2|\" KVLSTRING=\"128\"/>");
    QTest::newRow("0 time") << 0 << QStringLiteral(" KVLTLTIME=\"4,2,0,0,750,0,0,0,0,0\"/>");
    QTest::newRow("1 port released") << 1 << port;
    QTest::newRow("2 port pressed") << 2 << port;
    QTest::newRow("3 port held") << 3 << port;
    for (int t = 4; t <= 9; ++t)
        QTest::addRow("%d scene", t) << t << scene;
    QTest::newRow("10 zone playing") << 10 << zone;
    QTest::newRow("11 blackout") << 11 << QStringLiteral("/>");
    QTest::newRow("12 audio beat") << 12 << QStringLiteral("/>");
    QTest::newRow("13 button released") << 13 << button;
    QTest::newRow("14 button pressed") << 14 << button;
    QTest::newRow("15 button held") << 15 << button;
    QTest::newRow("16 variable value") << 16 << variable;
    QTest::newRow("17 variable changed") << 17 << variable;
    QTest::newRow("18 zone stopped") << 18 << zone;
    QTest::newRow("19 show loaded") << 19 << QStringLiteral("/>");
    QTest::newRow("20 show unloaded") << 20 << QStringLiteral("/>");
    QTest::newRow("21 dmx in value") << 21 << dmx;
    QTest::newRow("22 dmx in changed") << 22 << dmx;
    QTest::newRow("23 port changed") << 23 << port;
    // An unknown code is written back as it is and not replaced by a known kind, so loading and
    // saving does not change the kind of such a condition.
    QTest::newRow("-1 unknown") << -1 << QStringLiteral("/>");
    QTest::newRow("99 unknown") << 99 << QStringLiteral("/>");
}

void tst_triggerxml::conditionAttributes()
{
    TriggerFixture f;
    QFETCH(int, type);
    QFETCH(QString, tail);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *c = new CSATriggerCondition(0);
    rule->addCondition(c);
    fillCondition(f, *c, type);
    c->setNegated(true);
    const QString written = xmlOf(*c);
    // The tail is appended after both arg() calls, so they fill only the two markers of the head.
    QCOMPARE(written, head.arg(type).arg(QStringLiteral("TRUE")) + tail);

    // Read back into a condition of the same rule: the same element again.
    auto *back = new CSATriggerCondition(0);
    // The condition joins the rule before it is loaded, because the page id is looked up among the
    // pages of the rule's device. Loaded first, it would have no device to search.
    rule->addCondition(back);
    QVERIFY(loadFrom(*back, written));
    QCOMPARE(back->type(), type);
    QVERIFY(back->isNegated());
    QCOMPARE(xmlOf(*back), written);
    // These compare pointers: both conditions have to refer to the same page and the same entry of
    // the fixture, not merely to equal ids.
    QCOMPARE(back->zone(), c->zone());
    QCOMPARE(back->targetScene(), c->targetScene());
}

// With the scene chosen through a variable, KVLTLSCENEVALTYPE is 1 and the variable's id takes the
// place of the scene's. The page still has to be written, or the zone would be lost on reload.
void tst_triggerxml::sceneConditionByVariableKeepsItsZone()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    CSATriggerCondition *c = rule->event();
    c->setType(CSATriggerCondition::SceneStarted);
    c->setSceneReference(CSATriggerAction::VariableIndex);
    c->setVariable(f.counter);
    c->setZone(f.stage);
    const QString written = xmlOf(*c);
    // The last arg() belongs to the second literal alone, since a member call binds tighter than
    // +. Its %1 and %2 are therefore separate from those of the head.
    QCOMPARE(written, head.arg(4).arg(QStringLiteral("FALSE"))
                          + QStringLiteral(" KVLTLSCENEVALTYPE=\"1\" KVLVARIABLE=\"%1\" KVLTLPAGE=\"%2\"/>")
                                .arg(fixedUuid(10), fixedUuid(30)));
    CSATriggerCondition back(0);
    // setTrigger() gives the condition its rule for the lookups without adding it to the rule's
    // list, so it can live on the stack.
    back.setTrigger(rule);
    QVERIFY(loadFrom(back, written));
    QCOMPARE(back.zone(), f.stage);
    QCOMPARE(back.variable(), f.counter);
    QCOMPARE(xmlOf(back), written);
}

void tst_triggerxml::sceneConditionOfAnotherDevicePage()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    // The same object is loaded twice. The second load has to replace the empty zone and scene
    // that the first one leaves behind.
    CSATriggerCondition c(0);
    c.setTrigger(rule);
    // No page of this device: neither zone nor scene.
    QVERIFY(loadFrom(c, head.arg(4).arg(QStringLiteral("FALSE"))
                            + QStringLiteral(" KVLTLSCENEVALTYPE=\"0\" KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/>")
                                  .arg(fixedUuid(2), fixedUuid(99))));
    QVERIFY(!c.zone());
    // fixedUuid(2) is a scene the fixture knows, as the second load shows. It is dropped here only
    // because the page was not found: a scene is not kept without its zone.
    QVERIFY(c.sceneUuid().isEmpty());
    // Older files named the entry: the entry's show scene is stored.
    QVERIFY(loadFrom(c, head.arg(8).arg(QStringLiteral("FALSE"))
                            + QStringLiteral(" KVLTLSCENEVALTYPE=\"0\" KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/>")
                                  .arg(fixedUuid(41), fixedUuid(30))));
    QCOMPARE(c.zone(), f.stage);
    QCOMPARE(c.sceneUuid(), fixedUuid(2));
    QCOMPARE(c.targetScene(), f.chaseEntry);
}

void tst_triggerxml::olderConditionNumbering_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    // The index is the old code, the value today's. Codes 0 to 4 are unchanged; from 5 on they
    // move up by two, because 5 and 6 now stand for a resumed and a restarted scene. Old code 5, a
    // paused scene, becomes 7, and old 13 becomes 15.
    const int converted[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int code = 0; code < 14; ++code)
        QTest::addRow("no version %d", code) << QString() << code << converted[code];
    // Codes outside the old table have no counterpart and become -1.
    QTest::newRow("no version 14") << QString() << 14 << -1;
    QTest::newRow("no version -3") << QString() << -3 << -1;
    // The table applies to version 1 and to a missing version. From version 2 on the code is taken
    // as it stands, so 5 stays 5 and even the unknown 30 is kept.
    QTest::newRow("version 1, 5") << QStringLiteral("1") << 5 << 7;
    QTest::newRow("version 2, 5") << QStringLiteral("2") << 5 << 5;
    QTest::newRow("version 3, 5") << QStringLiteral("3") << 5 << 5;
    QTest::newRow("version 2, 30") << QStringLiteral("2") << 30 << 30;
}

void tst_triggerxml::olderConditionNumbering()
{
    TriggerFixture f;
    QFETCH(QString, version);
    QFETCH(int, code);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    CSATriggerCondition c(0);
    c.setTrigger(rule);
    // An empty version leaves the attribute out altogether, which is the form of the oldest files,
    // and does not write VERSION="".
    const QString versionText = version.isEmpty() ? QString() : QStringLiteral(" VERSION=\"%1\"").arg(version);
    // A VERSION-1 code 14 reads nothing further, however much is there.
    QVERIFY(loadFrom(c, QStringLiteral("<KVLTLCONDITION KVLTLTYPE=\"%1\"%2 KVLTLINDEX=\"4\" KVLVARIABLE=\"x\"/>")
                            .arg(code)
                            .arg(versionText)));
    QTEST(c.type(), "type");
    // The element carries KVLTLINDEX="4" in each row. Kinds that have no use for a button must
    // ignore it and keep the default of -1.
    if (c.type() < 13 || c.type() > 17)
        QCOMPARE(c.buttonIndex(), -1);
    // The same holds for the stray KVLVARIABLE: the id may be filled only for the two variable
    // kinds, 16 and 17.
    QCOMPARE(c.variableUuid().isEmpty(), c.type() != 16 && c.type() != 17);
    // Written in the current numbering.
    QVERIFY(xmlOf(c).startsWith(head.arg(c.type()).arg(QStringLiteral("FALSE"))));
}

void tst_triggerxml::actionAttributes()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(CSATriggerAction::StartScene);
    rule->addAction(a);
    a->setZone(f.stage);
    a->setScene(f.introEntry);
    a->setPriority(200);
    // The value is written unsigned, so -1 appears as 4294967295 in the file, and reading has to
    // turn it back into -1.
    a->setValue(-1);
    a->setColour(QColor(255, 0, 16));
    // The action has two variables, one that chooses the scene and one that supplies the value.
    // They get different ids here, 10 and 11, so swapped attributes would show.
    a->setSceneVariable(f.counter);
    a->setValueVariable(f.level);
    a->setValueSource(CSATriggerAction::DmxIn);
    // Only the second field of the DMX attribute changes: "0|1||0|1|" by default, "0|5||0|1|" with
    // address 5.
    a->dmxIn().setAddress(5);
    a->setAddress(QStringLiteral("10.0.0.1"));
    a->setText(QStringLiteral("hello <world>"));
    a->setExtraColour(45);
    const QString written = xmlOf(*a);
    // Colour, value, DMX input and text are written although the kind is StartScene. The file
    // keeps all settings of an action, not just those its kind uses.
    QCOMPARE(written,
             QStringLiteral("<KVLTLACTION KVLTLTYPE=\"4\" KVLPRIORITY=\"200\" KVLTLSCENEVALTYPE=\"0\" "
                            "KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\" KVLTLVARIABLESCENE=\"%3\" KVLTLEXTRACOLOR=\"45\" "
                            "KVLTLDATAVALTYPE=\"2\" KVLTLVALUE=\"4294967295\" KVLTLCOLOR=\"#ff0010\" "
                            "KVLTLVARIABLEVAL=\"%4\" DMX=\"0|5||0|1|\" KVLTLADDR=\"10.0.0.1\" "
                            "KVLSTRING=\"hello &lt;world&gt;\" COMMANDS=\"0\"/>")
                 .arg(fixedUuid(1), fixedUuid(30), fixedUuid(10), fixedUuid(11)));
    CSATriggerAction back(0);
    // The rule has to be set before loading, or the page and the scene could not be found.
    back.setTrigger(rule);
    QVERIFY(loadFrom(back, written));
    QCOMPARE(back.value(), -1);
    QCOMPARE(back.targetScene(), f.introEntry);
    QCOMPARE(back.colour(), QColor(255, 0, 16));
    QCOMPARE(xmlOf(back), written);

    // An invalid DMX input is kept, an invalid colour left out; a DALI
    // action writes its command list as a child.
    a->dmxIn().setAddress(0);
    a->setColour(QColor());
    // The kind changes on an action that is already filled in. From here on its element has a
    // child, so it ends with an end tag and no longer with "/>".
    a->setType(CSATriggerAction::DaliCommand);
    a->setDaliCommand(triggertest::daliCommand(5, 100));
    const QString dali = xmlOf(*a);
    QVERIFY(dali.contains(QLatin1String("DMX=\"0|0||0|1|\"")));
    QVERIFY(!dali.contains(QLatin1String("KVLTLCOLOR")));
    QVERIFY(dali.contains(QLatin1String("COMMANDS=\"1\"><COMMAND><KVLTLACTION TYPE=\"-1\"><COMMANDS NB=\"1\">")));
    CSATriggerAction daliBack(0);
    daliBack.setTrigger(rule);
    QVERIFY(loadFrom(daliBack, dali));
    // Address 0 makes the input invalid, yet it has to survive reading as it is. If it were
    // replaced by the default, a wrong setting would quietly turn into a valid one.
    QVERIFY(!daliBack.dmxIn().isValid());
    QCOMPARE(daliBack.dmxIn(), a->dmxIn());
    // Without the attribute (older files) the default reference.
    CSATriggerAction older(0);
    // The value source says DMX input, but the element has no DMX attribute, so the reader has to
    // fall back to a default-constructed reference.
    QVERIFY(loadFrom(older, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"13\" KVLTLDATAVALTYPE=\"2\"/>")));
    QCOMPARE(older.dmxIn(), CSADmxInTrigger());
    QCOMPARE(daliBack.daliCommand().id, 5);
    QCOMPARE(daliBack.daliAction()->commandCount(), 1);
}

void tst_triggerxml::deletedDmxInputVariableStaysReported()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(CSATriggerAction::DimmerSet);
    rule->addAction(a);
    a->setValueSource(CSATriggerAction::DmxIn);
    auto gone = std::make_unique<CSAVariable>(QStringLiteral("gone"), 0);
    a->dmxIn().setAddressVariable(gone.get());
    // The variable is destroyed while the action's DMX input still refers to it. What is written
    // next must still tell that a variable was meant; written as a plain address, the reloaded
    // action would pass validate() and the loss would stay hidden.
    gone.reset();
    const QString written = xmlOf(*a);
    CSATriggerAction back(0);
    back.setTrigger(rule);
    QVERIFY(loadFrom(back, written));
    QCOMPARE(xmlOf(back), written);
    // The flag starts as true, so the check below passes only if validate() itself clears it.
    bool ok = true;
    QCOMPARE(back.data().validate(ok, true), QStringLiteral("Missing value variable data"));
    QVERIFY(!ok);
}

void tst_triggerxml::everyActionKindReadsBack_data()
{
    QTest::addColumn<int>("type");
    // The range covers 0 to 44 and one code beyond either end, so unknown kinds have to survive
    // the round trip too.
    for (int t = -1; t <= 45; ++t)
        QTest::addRow("%d", t) << t;
}

void tst_triggerxml::everyActionKindReadsBack()
{
    TriggerFixture f;
    QFETCH(int, type);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(type);
    rule->addAction(a);
    a->setZone(f.bar);
    a->setScene(f.warmEntry);
    a->setValue(42);
    // The command is set for every kind, but only the two DALI kinds may write it. For the others
    // the reloaded action reports the id 0.
    a->setDaliCommand(triggertest::daliCommand(7, 3));
    const QString written = xmlOf(*a);
    const bool dali = type == CSATriggerAction::DaliCommand || type == CSATriggerAction::DaliDimmerVariations;
    // The two forms exclude each other: a DALI kind writes COMMANDS="1" followed by a child, any
    // other kind COMMANDS="0" and a closed element.
    QCOMPARE(written.contains(QLatin1String("COMMANDS=\"1\"><COMMAND>")), dali);
    QCOMPARE(written.contains(QLatin1String("COMMANDS=\"0\"/>")), !dali);
    CSATriggerAction back(0);
    back.setTrigger(rule);
    QVERIFY(loadFrom(back, written));
    QCOMPARE(back.type(), type);
    QCOMPARE(back.zone(), f.bar);
    QCOMPARE(back.targetScene(), f.warmEntry);
    QCOMPARE(back.daliCommand().id, dali ? 7 : 0);
    QCOMPARE(xmlOf(back), written);
}

void tst_triggerxml::actionValuesAndPriorities_data()
{
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("priorityText");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("writtenValue");
    QTest::newRow("plain") << "10" << "1" << 10 << 1 << "10";
    // The 32 bits are kept and read as signed, so 4294967295 becomes -1; writing turns it back
    // into the same text.
    QTest::newRow("as written unsigned") << "4294967295" << "255" << -1 << 255 << "4294967295";
    // 2147483648 is 2 to the power of 31 and becomes the smallest int. The bits are unchanged, so
    // the written text is too.
    QTest::newRow("two to the 31") << "2147483648" << "0" << int(0x80000000u) << 0 << "2147483648";
    // A negative text is accepted for the value, and -5 is written as 4294967296 - 5 = 4294967291.
    // The priority cannot go below 0, so -3 becomes 0.
    QTest::newRow("negative text") << "-5" << "-3" << -5 << 0 << "4294967291";
    // Numbers that are too large stop at the upper limit and do not wrap: 4294967296 would
    // otherwise become 0, and so would a priority of 256 stored in a byte.
    QTest::newRow("beyond 32 bits") << "4294967296" << "256" << -1 << 255 << "4294967295";
    // Digits that do not even fit 64 bits count as too large and not as unreadable, so they must
    // not end up as 0.
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << "99999999999999999999" << -1 << 255
                                    << "4294967295";
    // Too far below zero stops at the smallest int, -2147483648, which is written as 2147483648.
    QTest::newRow("far negative") << "-99999999999999999999999" << "-99999999999999999999" << int(0x80000000u) << 0
                                  << "2147483648";
    // Unreadable text gives 0 for both. For the priority this differs from a missing attribute,
    // which leaves 100.
    QTest::newRow("not a number") << "ten" << "high" << 0 << 0 << "0";
}

void tst_triggerxml::actionValuesAndPriorities()
{
    QFETCH(QString, valueText);
    QFETCH(QString, priorityText);
    CSATriggerAction a(0);
    QVERIFY(loadFrom(a, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"13\" KVLTLVALUE=\"%1\" KVLPRIORITY=\"%2\"/>")
                            .arg(valueText, priorityText)));
    QTEST(a.value(), "value");
    // The column holds an int, and QTEST needs both sides to have the same type, hence the cast.
    QTEST(int(a.priority()), "priority");
    QFETCH(QString, writtenValue);
    QVERIFY2(xmlOf(a).contains(QStringLiteral("KVLTLVALUE=\"%1\"").arg(writtenValue)), qPrintable(xmlOf(a)));
    // Without the attribute the priority stays 100.
    CSATriggerAction fresh(0);
    QVERIFY(loadFrom(fresh, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"4\"/>")));
    QCOMPARE(int(fresh.priority()), 100);
    QCOMPARE(fresh.extraColour(), 31);
}

void tst_triggerxml::daliCommandsOfAnIndentedFile()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(CSATriggerAction::DaliDimmerVariations);
    rule->addAction(a);
    a->setDaliCommand(triggertest::daliCommand(9, 50));
    // The command set above stays the first of the list and this one becomes the second, so the
    // order can be checked after reading.
    a->daliAction()->insertCommand(new sDaliCommand(triggertest::daliCommand(11, 60)));
    // As an indenting writer lays it out: blanks between every element.
    const QString indented = xmlOf(*a, true);
    // Without line breaks in the text the rest of the test would prove nothing about blanks
    // between elements.
    QVERIFY(indented.contains(QLatin1String("\n")));
    CSATriggerAction back(0);
    back.setTrigger(rule);
    QVERIFY(loadFrom(back, indented));
    QCOMPARE(back.daliAction()->commandCount(), 2);
    QCOMPARE(back.daliAction()->commandAt(0)->id, 9);
    QCOMPARE(back.daliAction()->commandAt(1)->id, 11);
    QCOMPARE(xmlOf(back), xmlOf(*a));

    // The reader ends on the action's end tag: the next action is read.
    rule->removeAction(a);
    // removeAction() only takes the action off the list, so it is deleted here. With the list
    // empty, the two actions counted below can come only from the file.
    delete a;
    // Both texts go in with a single arg() call, which replaces the two markers in one pass and
    // does not look for markers inside the inserted XML.
    QXmlStreamReader reader(QStringLiteral("<KVLTLACTIONS KVLTLNB=\"2\">%1\n%2</KVLTLACTIONS>")
                                .arg(indented, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"8\"/>")));
    // loadActions() expects the reader to stand on the start tag of the list.
    reader.readNextStartElement();
    QVERIFY(rule->loadActions(reader));
    QCOMPARE(rule->actionCount(), 2);
    QCOMPARE(rule->actionAt(0)->daliAction()->commandCount(), 2);
    QCOMPARE(rule->actionAt(1)->type(), int(CSATriggerAction::StopAllScenes));
}

void tst_triggerxml::olderActionSceneNamesTheEntry()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    CSATriggerAction a(0);
    a.setTrigger(rule);
    QVERIFY(loadFrom(a, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"4\" KVLTLSCENE=\"%1\" KVLTLPAGE=\"%2\"/>")
                            .arg(fixedUuid(40), fixedUuid(30))));
    // The file names entry 40, but the action stores the id of the show scene behind it, 1, and
    // finds the entry again through the zone.
    QCOMPARE(a.sceneUuid(), fixedUuid(1));
    QCOMPARE(a.targetScene(), f.introEntry);
    // A page of no device of the rule leaves the zone unset.
    CSATriggerAction loose(0);
    // This is the page id that was found above. The difference is that this action has no rule,
    // and so no device whose pages could be searched.
    QVERIFY(loadFrom(loose, QStringLiteral("<KVLTLACTION KVLTLTYPE=\"4\" KVLTLPAGE=\"%1\"/>").arg(fixedUuid(30))));
    QVERIFY(!loose.zone());
}

void tst_triggerxml::ruleAttributesAndLists()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("Door & hall"));
    rule->setUnfolded(true);
    rule->event()->setType(CSATriggerCondition::BlackoutOn);
    // The negation of an event is written even though its description does not show it, so the
    // setting is not lost.
    rule->event()->setNegated(true);
    rule->addCondition(new CSATriggerCondition(CSATriggerCondition::AudioBeat));
    rule->addAction(new CSATriggerAction(CSATriggerAction::BlackoutOff));
    const QString written = xmlOf(*rule);
    // An unset scene, page or colour leaves its attribute out, whereas unset variables, address
    // and text are written as empty attributes. The "/>" after %1 and %2 closes the tag that the
    // head leaves open.
    const QString expected =
             QStringLiteral("<KVLTLTRIGGER KVLUID=\"\" KVLTLNAME=\"Door &amp; hall\" KVLTLACTIVE=\"TRUE\" "
                            "KVLUNFOLD=\"TRUE\"><KVLTLEVENTS KVLTLNB=\"1\">%1/></KVLTLEVENTS>"
                            "<KVLTLCONDITIONS KVLTLNB=\"1\">%2/></KVLTLCONDITIONS><KVLTLACTIONS KVLTLNB=\"1\">"
                            "<KVLTLACTION KVLTLTYPE=\"29\" KVLPRIORITY=\"100\" KVLTLSCENEVALTYPE=\"0\" "
                            "KVLTLVARIABLESCENE=\"\" KVLTLEXTRACOLOR=\"31\" KVLTLDATAVALTYPE=\"0\" KVLTLVALUE=\"0\" "
                            "KVLTLVARIABLEVAL=\"\" DMX=\"0|1||0|1|\" KVLTLADDR=\"\" KVLSTRING=\"\" COMMANDS=\"0\"/>"
                            "</KVLTLACTIONS>"
                            "</KVLTLTRIGGER>")
                 .arg(head.arg(11).arg(QStringLiteral("TRUE")), head.arg(12).arg(QStringLiteral("FALSE")));
    QVERIFY2(written == expected, qPrintable(written + QLatin1Char('\n') + expected));
}

void tst_triggerxml::ruleFlagsAndLists_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("result");
    const QString c = QStringLiteral("<KVLTLCONDITION KVLTLTYPE=\"12\" VERSION=\"2\"/>");
    const QString a = QStringLiteral("<KVLTLACTION KVLTLTYPE=\"8\"/>");
    // A missing flag means active, so a file without the attribute does not switch its rules off.
    QTest::newRow("no active flag") << QStringLiteral("<KVLTLTRIGGER KVLTLNAME=\"n\"/>") << true << 0 << 0 << 0 << true;
    // The comparison is case-sensitive: "true" is not "TRUE" and makes the rule inactive.
    QTest::newRow("lower case true") << QStringLiteral("<KVLTLTRIGGER KVLTLACTIVE=\"true\"/>") << false << 0 << 0 << 0
                                     << true;
    QTest::newRow("lists") << QStringLiteral("<KVLTLTRIGGER KVLTLCOLOR=\"#ff0000\"><KVLTLEVENTS KVLTLNB=\"1\">%1"
                                             "</KVLTLEVENTS><KVLTLCONDITIONS KVLTLNB=\"2\">%1%1</KVLTLCONDITIONS>"
                                             "<KVLTLACTIONS KVLTLNB=\"1\">%2</KVLTLACTIONS></KVLTLTRIGGER>")
                                  .arg(c, a)
                           << true << 12 << 2 << 1 << true;
    // With a count of 0 the element is passed over and the rule keeps its initial event of kind 0
    // instead of taking over 12.
    QTest::newRow("event count 0 keeps the event")
        << QStringLiteral("<KVLTLTRIGGER><KVLTLEVENTS KVLTLNB=\"0\">%1</KVLTLEVENTS></KVLTLTRIGGER>").arg(c) << true
        << 0 << 0 << 0 << true;
    // The count is an upper bound: 1 takes one of the three conditions, and 0 takes none of the
    // actions. Surplus elements are skipped and are no error.
    QTest::newRow("count below the elements")
        << QStringLiteral("<KVLTLTRIGGER><KVLTLCONDITIONS KVLTLNB=\"1\">%1%1%1</KVLTLCONDITIONS>"
                          "<KVLTLACTIONS KVLTLNB=\"0\">%2</KVLTLACTIONS></KVLTLTRIGGER>")
               .arg(c, a)
        << true << 0 << 1 << 0 << true;
    // A list with fewer elements than announced makes loading return false, but the one action
    // that was read stays in the rule.
    QTest::newRow("count above the elements")
        << QStringLiteral("<KVLTLTRIGGER><KVLTLACTIONS KVLTLNB=\"3\">%1</KVLTLACTIONS><OTHER/></KVLTLTRIGGER>").arg(a)
        << true << 0 << 0 << 1 << false;
}

void tst_triggerxml::ruleFlagsAndLists()
{
    TriggerFixture f;
    QFETCH(QString, xml);
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    const bool ok = loadFrom(*rule, xml);
    // The result is compared with the row and not simply required to be true, because the contents
    // are also checked after a failed load.
    QTEST(ok, "result");
    QTEST(rule->isActive(), "active");
    // The rule has an event in every row, also where the file holds no event list, so code that
    // uses event() needs no null check after loading.
    QVERIFY(rule->event());
    QCOMPARE(rule->event()->trigger(), rule);
    QTEST(rule->event()->type(), "eventType");
    QTEST(rule->conditionCount(), "conditions");
    QTEST(rule->actionCount(), "actions");
    for (int i = 0; i < rule->conditionCount(); ++i)
        QCOMPARE(rule->conditionAt(i)->trigger(), rule);
    // Written, the event list holds exactly one condition.
    QVERIFY(xmlOf(*rule).contains(QLatin1String("<KVLTLEVENTS KVLTLNB=\"1\"><KVLTLCONDITION ")));
}

void tst_triggerxml::boundsOfADamagedFile()
{
    TriggerFixture f;
    QString conditions;
    for (int i = 0; i < CSATriggerLimits::MaxConditions + 5; ++i)
        conditions += QStringLiteral("<KVLTLCONDITION KVLTLTYPE=\"11\" VERSION=\"2\"/>");
    QString commands;
    for (int i = 0; i < CSATriggerLimits::MaxDaliCommands + 3; ++i)
        commands += QStringLiteral("<COMMAND KVLID=\"%1\"/>").arg(i + 1);
    const QString longName(CSATriggerLimits::MaxTextLength + 10, QLatin1Char('n'));
    // A count of -1 does not limit the conditions, so only MaxConditions can stop the reading.
    // COMMANDS="9" likewise disagrees with the single child that follows.
    const QString xml =
        QStringLiteral("<KVLTLTRIGGERS KVLTLNB=\"2\"><KVLTLTRIGGER KVLTLNAME=\"%1\"><KVLTLCONDITIONS KVLTLNB=\"-1\">%2"
                       "</KVLTLCONDITIONS><KVLTLACTIONS KVLTLNB=\"1\"><KVLTLACTION KVLTLTYPE=\"34\" COMMANDS=\"9\">"
                       "<COMMAND><KVLTLACTION TYPE=\"-1\"><COMMANDS NB=\"%3\">%4</COMMANDS></KVLTLACTION></COMMAND>"
                       "</KVLTLACTION></KVLTLACTIONS></KVLTLTRIGGER>"
                       "<KVLTLTRIGGER KVLTLNAME=\"Second\"/></KVLTLTRIGGERS>")
            .arg(longName, conditions)
            .arg(CSATriggerLimits::MaxDaliCommands + 3)
            .arg(commands);
    // The warnings have to be announced before loading, and each one must really appear or the
    // test fails. The patterns repeat the limits as plain numbers, 67 being MaxDaliCommands + 3,
    // so a change in CSATriggerLimits needs a change here as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Main\".*longer than 4096")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Main\".*more than 256 conditions")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Main\".*67 DALI commands")));
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    f.device->loadTriggers(reader);
    QCOMPARE(f.device->triggerCount(false), 2);
    const CSATrigger *first = f.device->triggerAt(0);
    QCOMPARE(first->name().size(), CSATriggerLimits::MaxTextLength);
    QCOMPARE(first->conditionCount(), CSATriggerLimits::MaxConditions);
    QCOMPARE(first->actionAt(0)->daliAction()->commandCount(), CSATriggerLimits::MaxDaliCommands);
    // The second rule is the real proof: the reader has to skip everything beyond the limits and
    // still stop at the right end tags, or this rule would be lost or misread.
    QCOMPARE(f.device->triggerAt(1)->name(), QStringLiteral("Second"));
}

QTEST_GUILESS_MAIN(tst_triggerxml)
#include "tst_triggerxml.moc"
