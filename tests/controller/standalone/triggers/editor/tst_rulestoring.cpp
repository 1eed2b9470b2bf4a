/*
 * Checks what OK and Cancel do to the project. The tests compare the bytes of the whole
 * configuration and the undo stack before and after: edits alone change neither, accept stores
 * them as one undo step unless the check finds an error, and reject drops them. Two actions reach
 * further, copying to another device, which is stored at once, and the switch of DMX universes to
 * input, which is a step of its own. Modal boxes are answered by handlers set up before the call
 * that opens them.
 */
#include "CSADmxInTrigger.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "RuleDialogTestSupport.h"
#include "NextModal.h"
#include "TestScreenshots.h"
#include "sStandAloneModelInfo.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace ruledialogtest;

using Edit = std::function<void(RuleFixture &, QtKvlTSATriggerEditingDialog &)>;
// Lets a function travel through a test table: QTest columns keep their values by meta type, and
// std::function has none of its own.
Q_DECLARE_METATYPE(Edit)

class tst_rulestoring : public QObject
{
    Q_OBJECT
private slots:
    void okStoresOneUndoStep_data();
    void okStoresOneUndoStep();
    void okWithErrorsStoresNothing_data();
    void okWithErrorsStoresNothing();
    void warningsAloneStillStore();
    void ruleWithoutActionIsReportedAndStored();
    void inactiveRulesAreNotChecked();
    void cancelAfterEditsChangesNothing();
    void storedRulesReadBackFromTheProjectBytes();
    void copyToAppendsInOrderOnTheChosenDevice();
    void copyToTakesTheDeviceByPosition();
    void dmxInUniverseQuestion_data();
    void dmxInUniverseQuestion();
    void dmxInValueMustBeOneNumber();
};

namespace {

void selectRules(QtKvlTSATriggerEditingDialog &d, const QList<CSATrigger *> &rules)
{
    // As the user does: a click on the first, Ctrl and a click on the others.
    QtKvlTSATriggerListTable *table = d.table();
    // The plain first click replaces an earlier selection and the Ctrl clicks add to it, so the
    // helper can be used several times in one dialog.
    for (int i = 0; i < rules.size(); ++i) {
        const int row = table->rowOfTrigger(rules.at(i));
        QVERIFY(row >= 0);
        const QPoint at = table->visualRect(table->model()->index(row, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier, at);
    }
    // Compares the order too: the selection lists rules as they were clicked, and duplicating and
    // copying follow that order.
    QCOMPARE(table->selectedTriggers(), rules);
}

// Keeps the text of the information box and closes it with Ok.
std::function<void(QDialog *)> readAndClose(QString *seen)
{
    // The pointer is captured, not the text, so the caller's string has to live until the box has
    // been closed.
    return [seen](QDialog *box) {
        *seen = dialogText(box);
        clickStandardButton(box, QDialogButtonBox::Ok);
    };
}

} // namespace

// Each row holds an edit to run on the open dialog and the rule names the device must have after
// OK. The device starts with A, B and C.
void tst_rulestoring::okStoresOneUndoStep_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no change") << Edit([](RuleFixture &, QtKvlTSATriggerEditingDialog &) {})
                               << QStringList{"A", "B", "C"};
    QTest::newRow("delete every rule") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        selectRules(d, d.workingTriggers());
        d.onDeleteSelectedTrigger();
    }) << QStringList{};
    QTest::newRow("reorder by drop") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        d.onItemsMoved({f.device->triggerAt(2)}, 0);
    }) << QStringList{"C", "A", "B"};
    // The target counts gaps in the list as it was before the move: with three rules, 3 is the gap
    // after C, so A ends up last.
    QTest::newRow("drop after the last") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        d.onItemsMoved({f.device->triggerAt(0)}, 3);
    }) << QStringList{"B", "C", "A"};
    // A drop on the rule's own place keeps the order, and OK still has to work afterwards.
    QTest::newRow("drop onto its own row") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        d.onItemsMoved({f.device->triggerAt(1)}, 1);
    }) << QStringList{"A", "B", "C"};
    // The copies go to the end in the order of the clicks, so C's copy precedes A's although A
    // stands first in the list.
    QTest::newRow("duplicate two") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        selectRules(d, {f.device->triggerAt(2), f.device->triggerAt(0)});
        d.onDuplicateSelectedTrigger();
    }) << QStringList{"A", "B", "C", "C (Copy)", "A (Copy)"};
    QTest::newRow("rename selected") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        selectRules(d, {f.device->triggerAt(0), f.device->triggerAt(1)});
        d.onRenameSelectedTrigger(nullptr, QStringLiteral("Same"));
    }) << QStringList{"Same", "Same", "C"};
    // A rule passed by pointer is renamed only if it is part of the selection; B is not, so the
    // call has no effect.
    QTest::newRow("rename unselected does nothing") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        selectRules(d, {f.device->triggerAt(0)});
        d.onRenameSelectedTrigger(f.device->triggerAt(1), QStringLiteral("Other"));
    }) << QStringList{"A", "B", "C"};
    // The device keeps A until OK, so triggerAt(1) is still B after the delete. What remains is B
    // and C, with B's copy appended.
    QTest::newRow("deactivate, delete, duplicate") << Edit([](RuleFixture &f, QtKvlTSATriggerEditingDialog &d) {
        d.onActiveButtonClicked(f.device->triggerAt(1));
        selectRules(d, {f.device->triggerAt(0)});
        d.onDeleteSelectedTrigger();
        selectRules(d, {f.device->triggerAt(1)});
        d.onDuplicateSelectedTrigger();
    }) << QStringList{"B", "C", "B (Copy)"};
}

// One OK is one undo step that undoes every change exactly; nothing moves
// before OK.
void tst_rulestoring::okStoresOneUndoStep()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, names);
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    f.addRule(QStringLiteral("B"));
    f.addRule(QStringLiteral("C"));
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    edit(f, dialog);
    // The edit has run but OK has not: neither the project's bytes nor the undo stack may have
    // moved.
    QCOMPARE(f.bytes(), before);
    QCOMPARE(undoStack()->count(), 0);

    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.ruleNames(), names);
    // Holds for the rows that change nothing as well: an accepted dialog leaves exactly one step.
    QCOMPARE(undoStack()->count(), 1);
    const QByteArray after = f.bytes();
    undoLast();
    // Comparing bytes covers everything the configuration writes, not just the names and their
    // order.
    QCOMPARE(f.bytes(), before);
    redoLast();
    QCOMPARE(f.bytes(), after);
    QCOMPARE(f.ruleNames(), names);
}

// Each row spoils one half of the rule. Rows about the event keep action 28 and rows about the
// action keep event 19, so the message can be traced to the half that varies.
void tst_rulestoring::okWithErrorsStoresNothing_data()
{
    QTest::addColumn<int>("eventKind");
    QTest::addColumn<int>("actionKind");
    QTest::addColumn<QString>("message");
    QTest::newRow("time without time") << 0 << 28 << QStringLiteral("Missing time data");
    QTest::newRow("port without mask") << 23 << 28 << QStringLiteral("Missing port data");
    QTest::newRow("scene event without scene") << 4 << 28 << QStringLiteral("Missing scene data");
    QTest::newRow("zone stopped without zone") << 18 << 28 << QStringLiteral("Zone is empty");
    QTest::newRow("button without button") << 14 << 28 << QStringLiteral("Missing button data");
    QTest::newRow("zone action without zone") << 19 << 0 << QStringLiteral("Missing zone data");
    QTest::newRow("start without scene") << 19 << 4 << QStringLiteral("Missing scene data");
    QTest::newRow("syslog without text") << 19 << 31 << QStringLiteral("Missing syslog message");
    QTest::newRow("DALI without command") << 19 << 34 << QStringLiteral("Dali data is invalid");
    QTest::newRow("expression without variable") << 19 << 35 << QStringLiteral("Missing value variable data");
    QTest::newRow("UDP without packet") << 19 << 36 << QStringLiteral("Missing packet data");
}

// An error blocks the store: the report is shown, the dialog stays open
// with its work, and neither the device nor the undo stack changes.
void tst_rulestoring::okWithErrorsStoresNothing()
{
    QFETCH(int, eventKind);
    QFETCH(int, actionKind);
    QFETCH(QString, message);
    RuleFixture f;
    f.addRule(QStringLiteral("Good"));
    CSATrigger *bad = f.addRule(QStringLiteral("Bad"), nullptr, eventKind);
    // The action that addRule supplied is replaced by a bare one of the row's kind. Once removed
    // it belongs to the test, hence the delete.
    CSATriggerAction *first = bad->actionAt(0);
    bad->removeAction(first);
    delete first;
    if (actionKind >= 0)
        bad->addAction(new CSATriggerAction(actionKind), -1);
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    // Duplicating the good rule gives the dialog unsaved work, which must survive the refused OK.
    selectRules(dialog, {f.device->triggerAt(0)});
    dialog.onDuplicateSelectedTrigger();

    QString seen;
    testsupport::NextModal information(readAndClose(&seen));
    dialog.accept();
    // Waits instead of checking at once, so the report may also come up after accept has returned.
    QTRY_VERIFY(!seen.isEmpty());
    QVERIFY2(seen.contains(QStringLiteral("Issues were found in your trigger settings.")), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("\"Bad\"")), qPrintable(seen));
    QVERIFY2(seen.contains(message), qPrintable(seen));
    // The quotes are part of the search, so this asks for the rule named exactly Good; the report
    // must not list rules without issues.
    QVERIFY(!seen.contains(QStringLiteral("\"Good\"")));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.report().isEmpty(), false);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(undoStack()->count(), 0);
    // Good, Bad and the copy of Good: the refused OK has thrown nothing away.
    QCOMPARE(dialog.workingTriggers().size(), 3);
}

void tst_rulestoring::warningsAloneStillStore()
{
    RuleFixture f;
    // A loop count of 0 means endless. The rule waits for the end of that scene, which would not
    // come, and this earns a warning but no error.
    f.introEntry->setLoop(0);
    CSATrigger *rule = f.addRule(QStringLiteral("Ending"), nullptr, 9);
    rule->event()->setZone(f.stage);
    rule->event()->setScene(f.introEntry);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    selectRules(dialog, {rule});
    dialog.onRenameSelectedTrigger(nullptr, QStringLiteral("Renamed"));
    QString seen;
    testsupport::NextModal information(readAndClose(&seen));
    dialog.accept();
    // Read straight after accept, so the report has to be shown and closed before the store
    // returns.
    QVERIFY2(seen.contains(QStringLiteral("Scene Intro is looping endlessly, it won't stop by itself")),
             qPrintable(seen));
    QCOMPARE(f.ruleNames(), QStringList{"Renamed"});
    QCOMPARE(undoStack()->count(), 1);
}

// The report names a rule without actions, but does not count it as an
// error: the rule is stored.
void tst_rulestoring::ruleWithoutActionIsReportedAndStored()
{
    RuleFixture f;
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    // Looks the event up by its kind, since its position in the combo depends on the model. The
    // rule added this way has an event but no action.
    dialog.eventCombo()->setCurrentIndex(dialog.eventCombo()->findData(19));
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QString seen;
    testsupport::NextModal information(readAndClose(&seen));
    dialog.accept();
    QVERIFY2(seen.contains(QStringLiteral("No action to trigger")), qPrintable(seen));
    QCOMPARE(f.ruleNames(), QStringList{CSATriggerCondition::kindText(19)});
    QCOMPARE(undoStack()->count(), 1);
    // Once stored, the rule belongs to the device, so the dialog must drop it from its new rules
    // and not free it later.
    QCOMPARE(dialog.newTriggers().size(), 0);
}

// Kind 0 without a time is an error in an active rule, reported as missing time data. Switched
// off, the same rule passes: the report stays empty and OK stores it.
void tst_rulestoring::inactiveRulesAreNotChecked()
{
    RuleFixture f;
    CSATrigger *bad = f.addRule(QStringLiteral("Bad"), nullptr, 0);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    dialog.onActiveButtonClicked(bad);
    dialog.accept();
    QCOMPARE(dialog.report(), QString());
    // The pointer is the device's own rule, so storing has to update that object in place and not
    // swap in another.
    QCOMPARE(bad->isActive(), false);
    QCOMPARE(undoStack()->count(), 1);
}

// Runs through add, duplicate, deactivate, delete and move before cancelling, so that a change
// leaking to the device from any of them would show in the bytes.
void tst_rulestoring::cancelAfterEditsChangesNothing()
{
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    f.addRule(QStringLiteral("B"));
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    dialog.eventCombo()->setCurrentIndex(2);
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QCOMPARE(dialog.newTriggers().size(), 1);
    selectRules(dialog, {f.device->triggerAt(0)});
    dialog.onDuplicateSelectedTrigger();
    dialog.onActiveButtonClicked(f.device->triggerAt(1));
    selectRules(dialog, {f.device->triggerAt(1)});
    dialog.onDeleteSelectedTrigger();
    dialog.onItemsMoved({dialog.workingTriggers().last()}, 0);
    dialog.reject();
    // The added rule and the copy were never stored, so reject has to clear them.
    QCOMPARE(dialog.newTriggers().size(), 0);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(undoStack()->count(), 0);
}

// What OK stores is what the project file carries: written, read into a
// fresh configuration and written again, the bytes are the same.
void tst_rulestoring::storedRulesReadBackFromTheProjectBytes()
{
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    QtKvlTSATriggerEditingDialog second(f.device);
    second.show();
    second.eventCombo()->setCurrentIndex(second.eventCombo()->findData(19));
    QTest::mouseClick(second.addButton(), Qt::LeftButton);
    // The new rule is appended after A; moving it to row 0 lets the stored order be checked as
    // well.
    second.onItemsMoved({second.newTriggers().value(0)}, 0);
    selectRules(second, {second.newTriggers().value(0)});
    second.onRenameSelectedTrigger(nullptr, QStringLiteral("First"));
    // Inactive, it is not checked: no report comes up.
    second.onActiveButtonClicked(second.newTriggers().value(0));
    second.accept();
    QCOMPARE(second.report(), QString());
    QCOMPARE(f.ruleNames(), (QStringList{"First", "A"}));
    // Position, kind and inactive state are read from the device, so they come from what accept
    // wrote.
    QCOMPARE(f.device->triggerAt(0)->event()->type(), 19);
    QCOMPARE(f.device->triggerAt(0)->isActive(), false);

    const QByteArray bytes = f.bytes();
    bool ok = false;
    std::unique_ptr<CSAConfig> reread = standalonetest::configFromBytes(bytes, &f.scenes, &ok);
    QVERIFY(ok);
    // Equal bytes after a second writing show that reading lost nothing the writer puts out.
    QCOMPARE(standalonetest::configBytes(*reread), bytes);
    // The round trip alone would also pass if the name were left out both times, so the name is
    // looked for in the bytes.
    QVERIFY(bytes.contains("KVLTLNAME=\"First\""));
}

// Copying to another device does not wait for OK: it changes that device at once, as an undo step
// of its own, and Cancel does not take it back.
void tst_rulestoring::copyToAppendsInOrderOnTheChosenDevice()
{
    RuleFixture f;
    CSATrigger *a = f.addRule(QStringLiteral("A"));
    CSATrigger *b = f.addRule(QStringLiteral("B"));
    f.addRule(QStringLiteral("Kept"), f.second);
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    // B is clicked before A, so B's copy has to come first on the other device, after the rule
    // already there.
    selectRules(dialog, {b, a});
    QStringList offered;
    testsupport::NextModal::answer([&offered](QDialog *choice) {
        auto *combo = choice->findChild<QComboBox *>();
        // Without a combo the loop is skipped and the list stays empty, so the comparison below
        // fails instead of the lambda crashing.
        for (int i = 0; combo && i < combo->count(); ++i)
            offered << combo->itemText(i);
        clickStandardButton(choice, QDialogButtonBox::Ok);
    });
    dialog.onToolbarTriggered(dialog.toolBarActions().at(1));
    // Only the other devices with rules of their own are offered.
    QCOMPARE(offered, QStringList{f.second->displayName()});
    QCOMPARE(f.ruleNames(f.second), (QStringList{"Kept", "B (Copy)", "A (Copy)"}));
    QCOMPARE(f.second->triggerAt(1)->device(), f.second);
    QCOMPARE(undoStack()->count(), 1);
    // The edited device keeps its state; Cancel keeps the copies.
    QCOMPARE(f.ruleNames(), (QStringList{"A", "B"}));
    dialog.reject();
    QCOMPARE(f.ruleNames(f.second), (QStringList{"Kept", "B (Copy)", "A (Copy)"}));
    // Both copies go with a single undo, which brings the whole configuration back to its first
    // bytes.
    undoLast();
    QCOMPARE(f.bytes(), before);
}

// Gives two target devices the same display name, so a lookup by the text chosen would find the
// first. The copy has to arrive on the device at the chosen position.
void tst_rulestoring::copyToTakesTheDeviceByPosition()
{
    RuleFixture f;
    CSATrigger *a = f.addRule(QStringLiteral("A"));
    // This makes the device a possible target; without it the list would hold one entry instead of
    // two.
    f.plain->setNativeTsa(true);
    f.plain->setName(f.second->name());
    QCOMPARE(f.plain->displayName(), f.second->displayName());
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    selectRules(dialog, {a});
    testsupport::NextModal::answer([](QDialog *choice) {
        auto *combo = choice->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        // Position 1 is the plain device, behind the second one of the same name, which must
        // receive nothing.
        combo->setCurrentIndex(1);
        clickStandardButton(choice, QDialogButtonBox::Ok);
    });
    dialog.onExportSelectedTrigger();
    QCOMPARE(f.ruleNames(f.second), QStringList{});
    QCOMPARE(f.ruleNames(f.plain), QStringList{"A (Copy)"});
}

// The types are listed in the order the universes are inserted, 1 for output and 0 for input. With
// yes, the first and third switch and give 0, 1, 0, 0; otherwise they stay 1, 1, 1, 0.
void tst_rulestoring::dmxInUniverseQuestion_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("yes switches both") << true << true << true << QList<int>{0, 1, 0, 0};
    QTest::newRow("no keeps output") << true << false << true << QList<int>{1, 1, 1, 0};
    QTest::newRow("inactive rule asks nothing") << false << true << false << QList<int>{1, 1, 1, 0};
}

void tst_rulestoring::dmxInUniverseQuestion()
{
    QFETCH(bool, active);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(QList<int>, types);
    RuleFixture f;
    // Universes 2 and 4 are read; 1 and 4 output DMX... 4 is already input.
    f.device->insertUniverse(new CSADeviceUniverse(1, 1, 0, -1), -1);
    // The constructor counts universes from 0 and the DMX In settings count from 1, so this is
    // universe 1 and the one inserted before it universe 2. The mixed order tells a lookup by
    // number from one by position.
    f.device->insertUniverse(new CSADeviceUniverse(0, 1, 0, -1), -1);
    f.device->insertUniverse(new CSADeviceUniverse(2, 1, 0, -1), -1);
    f.device->insertUniverse(new CSADeviceUniverse(3, 0, 0, -1), -1);
    CSATrigger *rule = f.addRule(QStringLiteral("Dmx"), nullptr, CSATriggerCondition::DmxInChanged);
    rule->event()->dmxIn().setAddress(5);
    // The event reads universe 3 and the condition below reads universe 2. Both are outputs, so
    // both belong in the question, which lists 2 before 3.
    rule->event()->dmxIn().setUniverse(3);
    rule->setActive(active);
    auto *condition = new CSATriggerCondition(CSATriggerCondition::DmxInValue);
    condition->dmxIn().setAddress(1);
    condition->dmxIn().setUniverse(2);
    rule->addCondition(condition, -1);
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QString question;
    testsupport::NextModal answer([&question, yes](QDialog *box) {
        question = dialogText(box);
        clickStandardButton(box, yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    });
    dialog.accept();
    // For the inactive rule the handler must not have run at all: its settings are not looked at.
    QCOMPARE(answer.fired(), asked);
    if (asked)
        QVERIFY2(question.contains(QStringLiteral("Your triggers contain DMX In settings for a universe which is "
                                                  "currently in Output mode:\n - Universe 2\n - Universe 3\n\n"
                                                  "Switch to Input mode?")),
                 qPrintable(question));
    QList<int> seen;
    for (int i = 0; i < f.device->universeCount(true); ++i)
        seen << f.device->universeAt(i)->type();
    QCOMPARE(seen, types);
    // Storing the rules is one step; answering yes adds a second for the universes. After no, or
    // without a question, there is just the first.
    QCOMPARE(undoStack()->count(), asked && yes ? 2 : 1);
    if (asked && yes) {
        // The universes come back in one step; the rules stay stored.
        undoLast();
        // The first three universes began as outputs. The fourth was an input from the start and
        // is not part of the switch.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.device->universeAt(i)->type(), 1);
        undoLast();
        // The second undo takes back the rules, after which the configuration matches its first
        // bytes again.
        QCOMPARE(f.bytes(), before);
    }
}

// A DMX-in value typed into the condition's field that is not one number
// of a channel (0 to 255) is refused there, its reason under the field; OK
// then keeps the dialog open and stores nothing. Mended, OK stores it.
void tst_rulestoring::dmxInValueMustBeOneNumber()
{
    RuleFixture f;
    // A model with variables: its rules offer DMX In.
    QVector<sStandAloneModelInfo> models(8);
    // Eight entries, of which only index 4 is changed.
    models[4].variables = true;
    f.manager.setModelTable(models);
    // The universe read is an input already: no question after OK.
    f.device->insertUniverse(new CSADeviceUniverse(0, 0, 0, -1), -1);
    CSATrigger *rule = f.addRule(QStringLiteral("Fader"));
    auto *condition = new CSATriggerCondition(CSATriggerCondition::DmxInValue);
    condition->dmxIn().setAddress(1);
    condition->dmxIn().setUniverse(1);
    condition->setValueText(QStringLiteral("128"));
    rule->addCondition(condition, -1);
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    dialog.activateWindow();
    // Focus moves between widgets only in an active window, and the field's text is judged when it
    // loses the focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    selectRules(dialog, {rule});
    QCOMPARE(dialog.properties()->conditionRows().size(), 1);
    QtKvlTSATriggerPropertiesElementCondition *row = dialog.properties()->conditionRows().first();
    QLineEdit *field = row->lineEdit();
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->text(), QStringLiteral("128"));
    // Confirms that the row really is in the DMX In category, so that the field below is judged as
    // a channel value.
    QCOMPARE(row->categoryCombo()->currentText(), QStringLiteral("DMX In"));
    auto *box = dialog.findChild<QDialogButtonBox *>();
    QAbstractButton *ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    QVERIFY(ok);
    const QString reason = QStringLiteral("The DMX In value must be one whole number from 0 to 255");

    // The first text is not a single number; the second is one but lies above 255. Each has to be
    // refused for the same reason.
    for (const QString &typed : {QStringLiteral("100-300"), QStringLiteral("300")}) {
        QTest::mouseClick(field, Qt::LeftButton);
        // Selecting everything makes the typing replace the old text, which in the second round is
        // the refused "100-300".
        field->selectAll();
        QTest::keyClicks(field, typed);
        // OK, clicked by mouse, takes the focus from the field first.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY2(dialog.isVisible(), qPrintable(typed));
        QCOMPARE(row->refusal(), reason);
        QLabel *said = row->findChild<QLabel *>(QStringLiteral("TriggerRowRefusal"));
        QVERIFY(said && said->isVisible());
        QCOMPARE(said->text(), reason);
        // Under the field.
        QVERIFY(said->mapTo(&dialog, QPoint(0, 0)).y() >= field->mapTo(&dialog, QPoint(0, field->height())).y());
        // The refused text stays in the field to be mended, while the row's data keeps the last
        // valid value, 128. The two differ on purpose until the field is right.
        QCOMPARE(field->text(), typed);
        QCOMPARE(row->conditionData().valueText, QStringLiteral("128"));
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(f.bytes(), before);
    }
    testsupport::TestScreenshots::keep(dialog.grab(), QStringLiteral("rule-dmx-in-value-refused.png"));

    // The same steps with a valid number: the click on OK takes the value over and, nothing being
    // refused any more, closes the dialog.
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("200"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Read from the condition created above, so the stored value reached the device's own object.
    QCOMPARE(condition->valueText(), QStringLiteral("200"));
    QCOMPARE(undoStack()->count(), 1);
}

QTEST_MAIN(tst_rulestoring)
#include "tst_rulestoring.moc"
