// Rules, their elements, copies, snapshots and working copies.

#include "CSATriggerData.h"
#include "TriggerTestSupport.h"

#include <QTest>

using triggertest::TriggerFixture;

// Exercises the rule model itself: a rule owns an event, lists of conditions and actions, and a
// link to its device, and these slots check that the links stay consistent as elements are added,
// removed, copied or overwritten. State leaves an element through data() and returns through
// setData(), and CSATriggerData gathers such values for a whole rule beside pointers to the live
// elements. Ports, scenes and variables are looked up through the device or the fixture's objects,
// so slots that need them build a TriggerFixture first. The category slots check plain lookup
// functions that need no rule.
class tst_triggermodel : public QObject
{
    Q_OBJECT

private slots:
    void newRule();
    void elementLists();
    void portConditionsTakeTheDevicePorts();
    void copyOfARule();
    void snapshotsRoundTrip();
    void workingCopy();
    void usesVariable();
    void editorCategories_data();
    void editorCategories();
    void iconCategories();
    void deviceList();
};

// Fixes the defaults that other slots lean on: active, folded, not superseded, priority 100 and
// eight ports. The copy test, for one, proves something only because it sets values that differ
// from these.
void tst_triggermodel::newRule()
{
    CSATrigger rule(QStringLiteral("New"), CSATrigger::User);
    QVERIFY(rule.event());
    QCOMPARE(rule.event()->type(), int(CSATriggerCondition::Time));
    QCOMPARE(rule.event()->trigger(), &rule);
    QVERIFY(rule.uid().isEmpty());
    QVERIFY(rule.isActive());
    QVERIFY(!rule.isUnfolded());
    QVERIFY(!rule.isSuperseded());
    QVERIFY(rule.isUserRule());
    QCOMPARE(rule.conditionCount(), 0);
    QCOMPARE(rule.actionCount(), 0);
    QVERIFY(!rule.device());
    // The type of the second argument picks the constructor: a text is a UID and makes a user
    // rule, while a number is the origin and leaves the UID empty.
    const CSATrigger loaded(QStringLiteral("Read"), QStringLiteral("abc"));
    QCOMPARE(loaded.uid(), QStringLiteral("abc"));
    QCOMPARE(loaded.origin(), int(CSATrigger::User));
    for (int origin : {CSATrigger::TimeTrigger, CSATrigger::Jump, CSATrigger::PortTrigger}) {
        const CSATrigger derived(QStringLiteral("Derived"), origin);
        QCOMPARE(derived.origin(), origin);
        QVERIFY(!derived.isUserRule());
    }
    CSATriggerAction action(CSATriggerAction::StartScene);
    QCOMPARE(int(action.priority()), 100);
    QCOMPARE(action.extraColour(), 31);
    QVERIFY(!action.colour().isValid());
    QCOMPARE(action.daliAction()->commandCount(), 1);
    CSATriggerCondition condition(CSATriggerCondition::ButtonPressed);
    QCOMPARE(condition.buttonIndex(), -1);
    QCOMPARE(condition.port().portCount(), 8);
    QVERIFY(condition.timeTrigger());
}

// Both lists follow the same rules: an element is held once, a null pointer is ignored, and an
// index out of range reads as null.
void tst_triggermodel::elementLists()
{
    CSATrigger rule(QStringLiteral("R"), CSATrigger::User);
    auto *a = new CSATriggerAction(0);
    auto *b = new CSATriggerAction(1);
    rule.addAction(a);
    // Adding the same action again has no effect. A second entry would leave a pointer in the list
    // after one removal.
    rule.addAction(a);
    QCOMPARE(rule.actionCount(), 1);
    rule.addAction(nullptr);
    rule.addAction(b, 0);
    QCOMPARE(rule.actionAt(0), b);
    QCOMPARE(rule.actionAt(1), a);
    QCOMPARE(a->trigger(), &rule);
    QVERIFY(!rule.actionAt(2));
    QVERIFY(!rule.actionAt(-1));
    QCOMPARE(rule.indexOfAction(nullptr), -1);
    // Removal clears the back pointer and hands the object back without deleting it, which is why
    // the test deletes a and b itself.
    rule.removeAction(a);
    QVERIFY(!a->trigger());
    QCOMPARE(rule.indexOfAction(a), -1);
    rule.removeAction(nullptr);
    rule.removeActionAt(0);
    QCOMPARE(rule.actionCount(), 0);
    delete a;
    delete b;

    auto *c = new CSATriggerCondition(11);
    auto *d = new CSATriggerCondition(12);
    // A position past the end and a position of -1 both append, so c ends up at 0 and d at 1, and
    // adding c again moves nothing.
    rule.addCondition(c, 5);
    rule.addCondition(d, -1);
    rule.addCondition(c);
    QCOMPARE(rule.conditionCount(), 2);
    QCOMPARE(rule.indexOfCondition(d), 1);
    rule.removeConditionAt(0);
    QVERIFY(!c->trigger());
    QCOMPARE(rule.conditionAt(0), d);
    // Only c was taken out of the rule, so only c is deleted here; d is still in the rule's list.
    delete c;
}

// The port count comes from the device at two moments: when a condition changes to a port kind,
// and when a condition of a port kind is added to a rule of that device. Applying stored data is
// not one of them.
void tst_triggermodel::portConditionsTakeTheDevicePorts()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *c = new CSATriggerCondition(CSATriggerCondition::Time);
    c->port().setValueAndMask(0x3, 0x3);
    rule->addCondition(c);
    // A Time condition does not use its ports, so adding it leaves the default of eight and the
    // bits set above.
    QCOMPARE(c->port().portCount(), 8);
    c->setType(CSATriggerCondition::PortPressed);
    // The change from eight ports to four also clears value and mask, so a pattern has to be set
    // after the type.
    QCOMPARE(c->port().portCount(), 4);
    QCOMPARE(int(c->port().value()), 0);
    QCOMPARE(int(c->port().mask()), 0);
    // A snapshot applied with a port kind keeps the stored count.
    sTriggerConditionData d = c->data();
    d.port.setPortCount(6);
    d.type = CSATriggerCondition::PortHeld;
    // Although the type changes from PortPressed to PortHeld here, the six ports in the data win
    // over the device's four. Otherwise, restoring saved data would change the pattern.
    c->setData(d);
    QCOMPARE(c->port().portCount(), 6);
    // Attached to a rule of the device: the device's count again.
    auto *other = new CSATriggerCondition(CSATriggerCondition::PortChanged);
    rule->addCondition(other);
    QCOMPARE(other->port().portCount(), 4);
}

// A copy takes over the name, the flags for active and unfolded, the origin and the elements, but
// not what ties the source to its place: UID, device and superseded mark.
void tst_triggermodel::copyOfARule()
{
    TriggerFixture f;
    auto *rule = new CSATrigger(QStringLiteral("Source"), QStringLiteral("uid-1"));
    f.device->insertTrigger(rule, -1);
    // Each flag is set against its default, so a copy that merely kept the defaults would fail on
    // the active and unfolded checks, and one that copied everything would fail on the superseded
    // check.
    rule->setUnfolded(true);
    rule->setActive(false);
    rule->setSuperseded(true);
    rule->event()->setType(CSATriggerCondition::SceneEnding);
    rule->event()->setZone(f.stage);
    rule->event()->setScene(f.chaseEntry);
    auto *c = new CSATriggerCondition(CSATriggerCondition::Time);
    rule->addCondition(c);
    auto *kept = new CSATriggerAction(CSATriggerAction::StartScene);
    kept->setZone(f.stage);
    kept->setScene(f.introEntry);
    kept->setPriority(7);
    kept->setDaliCommand(triggertest::daliCommand(3, 4));
    rule->addAction(kept);
    // Its scene is not one of its zone's entries.
    auto *lost = new CSATriggerAction(CSATriggerAction::StopScene);
    lost->setZone(f.bar);
    lost->setSceneUuid(f.intro->getUuid());
    rule->addAction(lost);

    const CSATrigger copy(*rule);
    QVERIFY(copy.uid().isEmpty());
    QVERIFY(!copy.device());
    QVERIFY(!copy.isSuperseded());
    QCOMPARE(copy.name(), rule->name());
    QVERIFY(!copy.isActive());
    QVERIFY(copy.isUnfolded());
    QCOMPARE(copy.origin(), rule->origin());
    QVERIFY(copy.event() != rule->event());
    // The copied elements must point back to the copy. A pointer left on the source would dangle
    // once the source is deleted.
    QCOMPARE(copy.event()->trigger(), &copy);
    QCOMPARE(copy.event()->targetScene(), f.chaseEntry);
    QCOMPARE(copy.conditionCount(), 1);
    QVERIFY(copy.conditionAt(0) != c);
    // A condition without a time text gets a default time.
    QCOMPARE(copy.conditionAt(0)->timeTrigger()->toString(), CTimeTrigger().toString());
    QCOMPARE(copy.actionCount(), 2);
    QCOMPARE(copy.actionAt(0)->targetScene(), f.introEntry);
    QCOMPARE(int(copy.actionAt(0)->priority()), 7);
    QCOMPARE(copy.actionAt(0)->daliCommand().id, 3);
    QCOMPARE(copy.actionAt(0)->trigger(), &copy);
    // The Intro scene is an entry of the stage page, not of the bar page, so the copy cannot
    // resolve it within the action's zone. It drops the scene and keeps the zone.
    QVERIFY(copy.actionAt(1)->sceneUuid().isEmpty());
    QCOMPARE(copy.actionAt(1)->zone(), f.bar);
}

// Sets every field to a value that differs from its default where one is known, applies the data
// and reads it back. The type goes from HueSet to ColorSet, so the stored kind has to be replaced
// as well.
void tst_triggermodel::snapshotsRoundTrip()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    auto *a = new CSATriggerAction(CSATriggerAction::HueSet);
    rule->addAction(a);
    sTriggerActionData d;
    d.colour = QColor(1, 2, 3);
    d.value = 77;
    d.type = CSATriggerAction::ColorSet;
    d.zone = f.stage;
    d.scene = f.chaseEntry;
    d.extraColour = 44;
    d.text = QStringLiteral("t");
    d.address = QStringLiteral("a");
    d.daliCommand = triggertest::daliCommand(8, 9);
    d.priority = 250;
    d.sceneReference = 1;
    d.sceneVariableUuid = f.counter->getUuid();
    d.valueSource = 2;
    d.valueVariableUuid = f.level->getUuid();
    d.dmxIn.setAddress(20);
    a->setData(d);
    const sTriggerActionData back = a->data();
    QCOMPARE(back.colour, d.colour);
    QCOMPARE(back.value, 77);
    QCOMPARE(back.type, d.type);
    QCOMPARE(back.scene, f.chaseEntry);
    QCOMPARE(back.extraColour, 44);
    QCOMPARE(back.daliCommand.id, 8);
    QCOMPARE(int(back.priority), 250);
    QCOMPARE(back.sceneVariableUuid, d.sceneVariableUuid);
    QCOMPARE(back.valueVariableUuid, d.valueVariableUuid);
    QCOMPARE(back.dmxIn, d.dmxIn);
    // The data carries variables as UUIDs, and the action turns them back into the fixture's
    // objects when asked.
    QCOMPARE(a->sceneVariable(), f.counter);
    QCOMPARE(a->valueVariable(), f.level);
    // No entry clears the scene.
    d.scene = nullptr;
    // The zone is still set in the data, so a null scene must clear the stored UUID by itself and
    // not leave the earlier scene in place.
    a->setData(d);
    QVERIFY(a->sceneUuid().isEmpty());

    CSATriggerCondition *event = rule->event();
    sTriggerConditionData e;
    e.type = CSATriggerCondition::SceneResumed;
    e.negated = true;
    e.timeText = QStringLiteral("4,2,0,0,60,0,0,0,0,0");
    e.zone = f.stage;
    e.scene = f.introEntry;
    e.buttonIndex = 3;
    e.variableUuid = f.counter->getUuid();
    e.valueText = QStringLiteral("5");
    e.sceneReference = 1;
    event->setData(e);
    const sTriggerConditionData eb = event->data();
    QCOMPARE(eb.type, e.type);
    QVERIFY(eb.negated);
    // The time member is the condition's own live object, not a copy, so it follows later changes.
    // The value itself travels in timeText, and the hour read below shows that the text reached
    // that object.
    QCOMPARE(eb.time, event->timeTrigger());
    QCOMPARE(eb.timeText, e.timeText);
    int hour = 0;
    int minute = 0;
    event->timeTrigger()->getTime(hour, minute);
    QCOMPARE(hour, 1);
    QCOMPARE(eb.scene, f.introEntry);
    QCOMPARE(eb.buttonIndex, 3);
    QCOMPARE(eb.sceneReference, 1);
    QCOMPARE(event->variable(), f.counter);
    // The parentheses are needed because the commas inside the braces would otherwise split the
    // macro's arguments. The fields are name, active and unfolded, in that order.
    QCOMPARE(rule->data(), (sTriggerData{QStringLiteral("R"), true, false}));
    rule->setData(sTriggerData{QStringLiteral("S"), false, true});
    QCOMPARE(rule->name(), QStringLiteral("S"));
    QVERIFY(!rule->isActive());
    QVERIFY(rule->isUnfolded());
}

// The working copy keeps parallel lists: entry i of conditionData describes entry i of conditions,
// and the same holds for the actions. Code that reorders one list must reorder the other with it.
void tst_triggermodel::workingCopy()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    rule->event()->setType(CSATriggerCondition::AudioBeat);
    auto *c1 = new CSATriggerCondition(CSATriggerCondition::BlackoutOn);
    auto *c2 = new CSATriggerCondition(CSATriggerCondition::ShowLoaded);
    rule->addCondition(c1);
    rule->addCondition(c2);
    auto *a = new CSATriggerAction(CSATriggerAction::SystemRestart);
    rule->addAction(a);
    const CSATriggerData copy = CSATriggerData::fromTrigger(rule);
    QCOMPARE(copy.trigger, rule);
    QCOMPARE(copy.data.name, QStringLiteral("R"));
    QCOMPARE(copy.eventData.type, int(CSATriggerCondition::AudioBeat));
    QCOMPARE(copy.conditions, (QList<CSATriggerCondition *>{c1, c2}));
    QCOMPARE(copy.conditionData.size(), 2);
    QCOMPARE(copy.conditionData.at(1).type, int(CSATriggerCondition::ShowLoaded));
    QCOMPARE(copy.actions, QList<CSATriggerAction *>{a});
    QCOMPARE(copy.actionData.at(0).type, int(CSATriggerAction::SystemRestart));
    // A plain value: a copy shares the pointers.
    CSATriggerData second = copy;
    // Only the value in the second copy changes. The live action keeps its type until someone
    // applies the data to it.
    second.actionData[0].type = CSATriggerAction::BlackoutOn;
    QCOMPARE(second.actions.at(0), a);
    QCOMPARE(a->type(), int(CSATriggerAction::SystemRestart));
    QVERIFY(CSATriggerData::fromTrigger(nullptr).actions.isEmpty());
}

// The order of steps matters: each check that the counter is unused runs before the one element
// that makes it count, so every later true result has a single cause.
void tst_triggermodel::usesVariable()
{
    TriggerFixture f;
    CSATrigger *rule = f.addRule(QStringLiteral("R"));
    QVERIFY(!rule->usesVariable(f.counter));
    QVERIFY(!rule->usesVariable(nullptr));
    // DMX inputs do not count.
    auto *dmx = new CSATriggerCondition(CSATriggerCondition::DmxInValue);
    dmx->dmxIn().setAddressVariable(f.counter);
    rule->addCondition(dmx);
    QVERIFY(!rule->usesVariable(f.counter));
    // A scene index variable.
    auto *scene = new CSATriggerCondition(CSATriggerCondition::SceneStopped);
    scene->setSceneReference(CSATriggerAction::VariableIndex);
    scene->setVariable(f.level);
    rule->addCondition(scene);
    QVERIFY(rule->usesVariable(f.level));
    QVERIFY(!rule->usesVariable(f.counter));
    // The event's variable kinds.
    rule->event()->setType(CSATriggerCondition::VariableChanged);
    rule->event()->setVariable(f.counter);
    QVERIFY(rule->usesVariable(f.counter));
    // The kind decides, not the variable that was set: with the event back on Time, the counter no
    // longer counts.
    rule->event()->setType(CSATriggerCondition::Time);
    QVERIFY(!rule->usesVariable(f.counter));
    // An evaluating action is judged by its value variable alone.
    auto *eval = new CSATriggerAction(CSATriggerAction::EvaluateExpression);
    eval->setValueVariable(f.level);
    eval->setSceneReference(CSATriggerAction::VariableIndex);
    eval->setSceneVariable(f.counter);
    rule->addAction(eval);
    QVERIFY(!rule->usesVariable(f.counter));
    auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
    start->setSceneReference(CSATriggerAction::VariableIndex);
    start->setSceneVariable(f.counter);
    rule->addAction(start);
    QVERIFY(rule->usesVariable(f.counter));
    QVERIFY(!rule->usesVariable(f.loose.get()));
}

// The sub-index is a position within the category and does not follow the type numbers: 41 comes
// at 8, before 9 at 9, and type 8 comes last at 11. A sub-index of -1 beside a valid category
// marks a category without a second level; -1 in both means that the type has no category.
void tst_triggermodel::editorCategories_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("subIndex");
    for (int t = 0; t <= 7; ++t)
        QTest::addRow("%d", t) << t << 0 << t;
    const int rows[][3] = {{41, 0, 8}, {9, 0, 9},    {42, 0, 10}, {8, 0, 11},   {10, 1, -1},  {11, 2, 0},
                           {13, 2, 2}, {43, 2, 3},   {14, 3, 0},  {16, 3, 2},   {17, 4, 0},   {19, 4, 2},
                           {20, 5, 0}, {22, 5, 2},   {23, 6, 0},  {25, 6, 2},   {26, 7, -1},  {27, 8, -1},
                           {28, 9, 0}, {30, 9, 2},   {34, 10, 0}, {44, 10, 1},  {31, 11, 0},  {40, 11, 1},
                           {36, 12, 0}, {39, 12, 3}, {35, 13, -1}, {32, -1, -1}, {33, -1, -1}, {45, -1, -1},
                           {-1, -1, -1}};
    for (const auto &r : rows)
        QTest::addRow("%d", r[0]) << r[0] << r[1] << r[2];
}

void tst_triggermodel::editorCategories()
{
    QFETCH(int, type);
    // The start value 99 appears in no row, so a function that leaves the reference untouched
    // fails. The category must be checked first, because that call fills subIndex.
    int subIndex = 99;
    QTEST(CSATriggerAction::editorCategory(type, subIndex), "category");
    QTEST(subIndex, "subIndex");
}

void tst_triggermodel::iconCategories()
{
    // The position in the table is the condition type: types 4 to 9 share category 4, and type 23
    // returns to category 1. Types outside 0 to 23 give -1.
    const int expected[] = {0, 1, 1, 1, 4, 4, 4, 4, 4, 4, 5, 7, 8, 3, 3, 3, 10, 10, 6, 9, 9, 2, 2, 1};
    for (int t = 0; t < 24; ++t)
        QCOMPARE(CSATriggerCondition::iconCategory(t), expected[t]);
    QCOMPARE(CSATriggerCondition::iconCategory(24), -1);
    QCOMPARE(CSATriggerCondition::iconCategory(-1), -1);
}

void tst_triggermodel::deviceList()
{
    TriggerFixture f;
    auto *a = new CSATrigger(QStringLiteral("A"), CSATrigger::User);
    auto *b = new CSATrigger(QStringLiteral("B"), CSATrigger::User);
    f.device->insertTrigger(a, -1);
    f.device->insertTrigger(b, 0);
    // Inserting a rule that is already listed neither duplicates nor moves it, so b stays first.
    f.device->insertTrigger(a, 0);
    QCOMPARE(f.device->triggerCount(false), 2);
    QCOMPARE(f.device->triggerAt(0), b);
    QCOMPARE(a->device(), f.device);
    b->setActive(false);
    // The argument restricts the count to active rules: b still holds its place in the list but is
    // left out here.
    QCOMPARE(f.device->triggerCount(true), 1);
    f.device->removeTrigger(b);
    QVERIFY(!b->device());
    QCOMPARE(f.device->indexOfTrigger(b), -1);
    // The device gives up the rule on removal, as a rule does with its elements, so the test has
    // to delete it.
    delete b;
}

QTEST_GUILESS_MAIN(tst_triggermodel)
#include "tst_triggermodel.moc"
