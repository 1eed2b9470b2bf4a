#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "QTSAModeButton.h"
#include "RuleDialogTestSupport.h"
#include "TriggerRowTestSupport.h"

#include <QTest>
#include <QUndoStack>

using namespace ruledialogtest;
using triggerrowtest::chooseByMouse;

class tst_ruleworkflow : public QObject
{
    Q_OBJECT
private slots:
    void editARuleWithTheMouseThenUndoAndRedo();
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
    kitOnModal([](QDialog *ask) {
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

QTEST_MAIN(tst_ruleworkflow)
#include "tst_ruleworkflow.moc"
