#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "QTSAModeButton.h"
#include "RuleDialogTestSupport.h"
#include "TriggerRowTestSupport.h"
#include "NextModal.h"

#include <QTest>
#include <QUndoStack>

using namespace ruledialogtest;
using triggerrowtest::chooseByMouse;

class tst_ruleworkflow : public QObject
{
    Q_OBJECT
private slots:
    void editARuleWithTheMouseThenUndoAndRedo();
    void editedDuplicateIsStoredAsEdited();
};

namespace {

// The first value combo of the row that offers the text.
QKvlComboBox *valueComboWith(QtKvlTSATriggerPropertiesElement *row, const QString &text)
{
    for (QKvlComboBox *combo : row->valueCombos()) {
        if (combo->findText(text) >= 0)
            return combo;
    }
    return nullptr;
}

} // namespace

// As a user does it: a new rule from the event list, a condition and two
// actions picked in the rows, IF NOT, a new name from a double click, OK.
// One undo step takes it all back; redo gives the same bytes again, and the
// device's rule list text shows the rule.
void tst_ruleworkflow::editARuleWithTheMouseThenUndoAndRedo()
{
    RuleFixture f;
    const QByteArray before = f.bytes();
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.resize(1100, 650);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QVERIFY(chooseByMouse(dialog.eventCombo(), CSATriggerCondition::kindText(CSATriggerCondition::ShowLoaded)));
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QCOMPARE(dialog.newTriggers().size(), 1);
    CSATrigger *rule = dialog.newTriggers().first();
    QtKvlTSATriggerProperties *panel = dialog.properties();
    QCOMPARE(panel->trigger(), rule);

    // The first action: start Warm in the Bar zone.
    QVERIFY(chooseByMouse(panel->actionRows().at(0)->categoryCombo(), QStringLiteral("Scene")));
    QTest::qWait(0);
    QtKvlTSATriggerPropertiesElementAction *start = panel->actionRows().at(0);
    QVERIFY(start->action());
    QKvlComboBox *zone = valueComboWith(start, QStringLiteral("Bar"));
    QVERIFY(zone);
    QVERIFY(chooseByMouse(zone, QStringLiteral("Bar")));
    QKvlComboBox *scene = valueComboWith(start, QStringLiteral("Warm"));
    QVERIFY(scene);
    QVERIFY(chooseByMouse(scene, QStringLiteral("Warm")));
    // A second action below it, made a blackout.
    QTest::mouseClick(start->plusButton(), Qt::LeftButton);
    QCOMPARE(panel->actionRows().size(), 2);
    // New rows show once the event loop runs.
    QTest::qWait(0);
    QVERIFY(chooseByMouse(panel->actionRows().at(1)->categoryCombo(), QStringLiteral("Blackout")));
    // A condition: IF NOT blackout.
    QVERIFY(chooseByMouse(panel->conditionRows().at(0)->categoryCombo(), QStringLiteral("Blackout")));
    QTest::qWait(0);
    QtKvlTSATriggerPropertiesElementCondition *condition = panel->conditionRows().at(0);
    QVERIFY(condition->condition());
    QTest::mouseClick(condition->modeButton(), Qt::LeftButton);
    QVERIFY(condition->conditionData().negated);

    // The name, from a double click on it.
    QtKvlTSATriggerListTable *table = dialog.table();
    testsupport::NextModal::answer([](QDialog *ask) {
        ask->findChild<QLineEdit *>()->setText(QStringLiteral("Bar opening"));
        clickStandardButton(ask, QDialogButtonBox::Ok);
    });
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       table->visualRect(table->model()->index(table->rowOfTrigger(rule), 1)).center());
    QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Bar opening"));
    QCOMPARE(f.bytes(), before);

    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.ruleNames(), QStringList{"Bar opening"});
    CSATrigger *stored = f.device->triggerAt(0);
    QCOMPARE(stored, rule);
    QCOMPARE(stored->event()->type(), int(CSATriggerCondition::ShowLoaded));
    QCOMPARE(stored->conditionCount(), 1);
    QCOMPARE(stored->conditionAt(0)->type(), int(CSATriggerCondition::BlackoutOn));
    QVERIFY(stored->conditionAt(0)->isNegated());
    QCOMPARE(stored->actionCount(), 2);
    QCOMPARE(stored->actionAt(0)->type(), int(CSATriggerAction::StartScene));
    QCOMPARE(stored->actionAt(0)->zone(), f.bar);
    QCOMPARE(stored->actionAt(0)->targetScene(), f.warmEntry);
    QCOMPARE(stored->actionAt(1)->type(), int(CSATriggerAction::BlackoutOn));
    const QString list = f.manager.triggerListText(f.device);
    QVERIFY2(list.contains(QStringLiteral("Bar opening")), qPrintable(list));
    QVERIFY2(list.contains(stored->actionAt(0)->description()), qPrintable(list));

    QCOMPARE(undoStack()->count(), 1);
    const QByteArray after = f.bytes();
    QVERIFY(after.contains("Bar opening"));
    undoLast();
    QCOMPARE(f.bytes(), before);
    redoLast();
    QCOMPARE(f.bytes(), after);
}

// A copy takes the edited, not the stored state; the copy's own edits (an
// action changed, a condition removed) are what OK stores, and the source
// keeps its own.
void tst_ruleworkflow::editedDuplicateIsStoredAsEdited()
{
    RuleFixture f;
    CSATrigger *source = f.addRule(QStringLiteral("Source"));
    source->addCondition(new CSATriggerCondition(CSATriggerCondition::BlackoutOn), -1);
    auto *playing = new CSATriggerCondition(CSATriggerCondition::ZonePlaying);
    playing->setZone(f.stage);
    source->addCondition(playing, -1);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.resize(1100, 650);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtKvlTSATriggerProperties *panel = dialog.properties();
    QCOMPARE(panel->trigger(), source);
    QCOMPARE(panel->conditionRows().size(), 2);

    // Edit the source first: IF NOT on its first condition.
    QTest::mouseClick(panel->conditionRows().at(0)->modeButton(), Qt::LeftButton);
    dialog.onToolbarTriggered(dialog.toolBarActions().at(0));
    CSATrigger *copy = dialog.newTriggers().value(0);
    QVERIFY(copy);
    QCOMPARE(panel->trigger(), copy);
    QTest::qWait(0);
    QVERIFY(panel->conditionRows().at(0)->conditionData().negated);
    // In the copy: the first condition goes, the action becomes a blackout off.
    QTest::mouseClick(panel->conditionRows().at(0)->minusButton(), Qt::LeftButton);
    QTest::qWait(0);
    QCOMPARE(panel->conditionRows().size(), 1);
    QtKvlTSATriggerPropertiesElementAction *action = panel->actionRows().at(0);
    QVERIFY(chooseByMouse(action->subCombo(), action->subCombo()->itemText(1)));

    dialog.accept();
    QCOMPARE(f.ruleNames(), (QStringList{"Source", "Source (Copy)"}));
    CSATrigger *stored = f.device->triggerAt(1);
    QCOMPARE(stored, copy);
    QCOMPARE(stored->conditionCount(), 1);
    QCOMPARE(stored->conditionAt(0)->type(), int(CSATriggerCondition::ZonePlaying));
    QCOMPARE(stored->conditionAt(0)->zone(), f.stage);
    QCOMPARE(stored->actionCount(), 1);
    QCOMPARE(stored->actionAt(0)->type(), int(CSATriggerAction::BlackoutOff));
    QCOMPARE(source->conditionCount(), 2);
    QVERIFY(source->conditionAt(0)->isNegated());
    QCOMPARE(source->actionAt(0)->type(), int(CSATriggerAction::BlackoutOn));
}

QTEST_MAIN(tst_ruleworkflow)
#include "tst_ruleworkflow.moc"
