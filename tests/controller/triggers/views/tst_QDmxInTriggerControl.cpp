/*
 * Checks the editor for a DMX input trigger, in which the address and the universe can each be a
 * fixed number or a variable. Tests put a CSADmxInTrigger in with setValue(), work the combo boxes
 * and number fields, and read the result with value() while counting valueChanged. After an edit
 * the test may hand the value back through setValue(), as an owner would, so that the visible
 * fields and variable lists follow it. The Fixture supplies the manager whose variables fill the
 * lists, and the undo stack starts empty for every test.
 */
#include "QDmxInTriggerControl.h"

#include "CSAVariable.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "TriggerViewsTestSupport.h"

#include "../../../common/widgets/KitTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using triggerviewstest::Fixture;

// Address and universe follow the same rules, so several tests take an address flag and run one
// body for either half of the control.
class tst_QDmxInTriggerControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void kindSwitch_data();
    void kindSwitch();
    void ranges_data();
    void ranges();
    void storedOutOfRange_data();
    void storedOutOfRange();
    void bothVariables();
    void chooseVariable();
    void newVariable_data();
    void newVariable();
    void missingVariableShowsNone();
};

void tst_QDmxInTriggerControl::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QDmxInTriggerControl::defaults()
{
    Fixture f;
    QDmxInTriggerControl control;
    QCOMPARE(control.value(), CSADmxInTrigger());
    QCOMPARE(control.addressKindBox()->currentIndex(), 0);
    QCOMPARE(control.addressEdit()->value(), 1);
    QCOMPARE(control.universeEdit()->value(), 1);
    // isVisibleTo() tells whether the field would appear if the control were shown, so the check
    // works although the control is never put on screen.
    QVERIFY(!control.addressVariableBox()->isVisibleTo(&control));
    QVERIFY(control.addressEdit()->isVisibleTo(&control));
}

void tst_QDmxInTriggerControl::kindSwitch_data()
{
    QTest::addColumn<bool>("address");
    QTest::newRow("address") << true;
    QTest::newRow("universe") << false;
}

void tst_QDmxInTriggerControl::kindSwitch()
{
    QFETCH(bool, address);
    Fixture f;
    QDmxInTriggerControl control;
    CSADmxInTrigger start;
    // Both numbers differ from the default 1, so the resets checked below cannot pass by chance.
    start.setAddress(77);
    start.setUniverse(9);
    control.setValue(start);
    QSignalSpy changed(&control, &QDmxInTriggerControl::valueChanged);
    QKvlComboBox *kind = address ? control.addressKindBox() : control.universeKindBox();
    kind->setCurrentIndex(1);
    QCOMPARE(changed.count(), 1);
    const CSADmxInTrigger v = control.value();
    QCOMPARE(address ? v.addressType() : v.universeType(), 1);
    // Going over to a variable drops the fixed number to 0 and leaves the variable unchosen, with
    // an empty UUID.
    QCOMPARE(address ? v.address() : v.universe(), 0);
    QVERIFY((address ? v.addressVariableUuid() : v.universeVariableUuid()).isEmpty());
    // The owner hands the stored value back; the variable list then shows.
    control.setValue(v);
    QKvlComboBox *list = address ? control.addressVariableBox() : control.universeVariableBox();
    QVERIFY(list->isVisibleTo(&control));
    QCOMPARE(list->count(), 1); // only the new-variable item
    // No item is current, so the control does not pass the new-variable item off as the choice.
    QCOMPARE(list->currentIndex(), -1);
    kind->setCurrentIndex(0);
    // The old number does not come back: after starting at 77 or 9, returning to a fixed number
    // gives 1, the lowest valid value.
    QCOMPARE(address ? control.value().address() : control.value().universe(), 1);
    QCOMPARE(address ? control.value().addressType() : control.value().universeType(), 0);
}

void tst_QDmxInTriggerControl::ranges_data()
{
    QTest::addColumn<bool>("address");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Addresses run from 1 to 512 and universes from 1 to 100. Typed numbers outside are held at
    // the nearest limit, so 999 is stored as 512 and 0 as 1.
    QTest::newRow("address top") << true << "512" << 512;
    QTest::newRow("address beyond") << true << "999" << 512;
    QTest::newRow("universe top") << false << "100" << 100;
    QTest::newRow("universe beyond") << false << "250" << 100;
    QTest::newRow("universe low") << false << "0" << 1;
}

void tst_QDmxInTriggerControl::ranges()
{
    QFETCH(bool, address);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Fixture f;
    QDmxInTriggerControl control;
    control.show();
    QKvlIntEdit *edit = address ? control.addressEdit() : control.universeEdit();
    QSignalSpy changed(&control, &QDmxInTriggerControl::valueChanged);
    // A click opens the field for typing; Return commits.
    QTest::mouseClick(edit, Qt::LeftButton);
    // Typing has to replace the number already in the field; otherwise the digits would be added
    // to the default 1.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // Only a lower bound is checked, so the number of signals per edit stays open. In the universe
    // low row the stored value is 1 before and after, and a signal is still expected.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(address ? control.value().address() : control.value().universe(), stored);
}

void tst_QDmxInTriggerControl::storedOutOfRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shownAddress");
    QTest::addColumn<int>("shownUniverse");
    QTest::addColumn<bool>("addressMarked");
    QTest::addColumn<bool>("universeMarked");
    // The text holds kind, number and variable UUID for the address, then the same three for the
    // universe. "0|700||0|3|" is thus a fixed address 700, shown as 512 and marked, and a fixed
    // universe 3, shown as it is.
    QTest::newRow("in range") << "0|12||0|3|" << 12 << 3 << false << false;
    QTest::newRow("address too high") << "0|700||0|3|" << 512 << 3 << true << false;
    QTest::newRow("universe too high") << "0|5||0|101|" << 5 << 100 << false << true;
    QTest::newRow("both zero") << "0|0||0|0|" << 1 << 1 << true << true;
}

void tst_QDmxInTriggerControl::storedOutOfRange()
{
    QFETCH(QString, text);
    QFETCH(int, shownAddress);
    QFETCH(int, shownUniverse);
    QFETCH(bool, addressMarked);
    QFETCH(bool, universeMarked);
    Fixture f;
    CSADmxInTrigger stored;
    stored.fromText(text);
    QDmxInTriggerControl control;
    // The spy is in place before setValue(), so a signal sent while the fields are being filled
    // would be counted.
    QSignalSpy changed(&control, &QDmxInTriggerControl::valueChanged);
    control.setValue(stored);
    QCOMPARE(control.addressEdit()->value(), shownAddress);
    QCOMPARE(control.universeEdit()->value(), shownUniverse);
    QCOMPARE(control.addressOutOfRange(), addressMarked);
    QCOMPARE(control.universeOutOfRange(), universeMarked);
    // The tool tip is there exactly when the address is marked as out of range.
    QCOMPARE(control.addressEdit()->toolTip().isEmpty(), !addressMarked);
    // Shown held, never written back unseen.
    QCOMPARE(changed.count(), 0);
    // The value read back still has the stored number, such as 700, while the field shows 512.
    // Merely displaying a trigger must not alter it.
    QCOMPARE(control.value(), stored);
}

void tst_QDmxInTriggerControl::bothVariables()
{
    Fixture f;
    auto *a = new CSAVariable(QStringLiteral("a"), 0);
    auto *b = new CSAVariable(QStringLiteral("b"), 0);
    f.manager.insertVariable(a, -1);
    f.manager.insertVariable(b, -1);
    CSADmxInTrigger v;
    // The address takes the second variable and the universe the first, so mixing up the two lists
    // would show in the indexes below.
    v.setAddressVariable(b);
    v.setUniverseVariable(a);
    QDmxInTriggerControl control;
    control.setValue(v);
    QVERIFY(control.addressVariableBox()->isVisibleTo(&control));
    QVERIFY(control.universeVariableBox()->isVisibleTo(&control));
    QVERIFY(!control.addressEdit()->isVisibleTo(&control));
    QVERIFY(!control.universeEdit()->isVisibleTo(&control));
    // The two variables come first and the new-variable item is last, which gives three entries
    // with b at index 1.
    QCOMPARE(control.addressVariableBox()->count(), 3);
    QCOMPARE(control.addressVariableBox()->currentIndex(), 1);
    QCOMPARE(control.universeVariableBox()->currentIndex(), 0);
    QCOMPARE(control.addressVariableBox()->itemText(2), QStringLiteral("New variable..."));
}

void tst_QDmxInTriggerControl::chooseVariable()
{
    Fixture f;
    auto *a = new CSAVariable(QStringLiteral("a"), 0);
    f.manager.insertVariable(a, -1);
    CSADmxInTrigger v;
    // Setting a null variable selects the variable kind with nothing chosen yet.
    v.setAddressVariable(nullptr);
    QDmxInTriggerControl control;
    control.setValue(v);
    QSignalSpy changed(&control, &QDmxInTriggerControl::valueChanged);
    control.addressVariableBox()->setCurrentIndex(0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(control.value().addressVariable(), a);
    // Picking an existing entry must not create another variable.
    QCOMPARE(f.manager.variableCount(), 1);
}

void tst_QDmxInTriggerControl::newVariable_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("address");
    QTest::newRow("confirmed address") << true << true;
    QTest::newRow("confirmed universe") << true << false;
    QTest::newRow("cancelled") << false << true;
}

void tst_QDmxInTriggerControl::newVariable()
{
    QFETCH(bool, confirm);
    QFETCH(bool, address);
    Fixture f;
    QString dialogName;
    // Stands in for the dialog: it notes the proposed name and answers with the row's choice. It
    // has to be set after the Fixture is built, because the constructor clears the services.
    triggerViewServices().editNewVariable = [&](QWidget *, CSAVariable *variable) {
        dialogName = variable->name();
        return confirm;
    };
    CSADmxInTrigger v;
    v.setAddressVariable(nullptr);
    v.setUniverseVariable(nullptr);
    QDmxInTriggerControl control;
    control.setValue(v);
    QSignalSpy changed(&control, &QDmxInTriggerControl::valueChanged);
    QKvlComboBox *list = address ? control.addressVariableBox() : control.universeVariableBox();
    // The new-variable item is always last. With no variables yet it is also item 0, the place the
    // new variable takes once it has been made.
    list->setCurrentIndex(list->count() - 1);
    // One signal is expected on cancel as well, although the value is then equal to the one set
    // before.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dialogName, QStringLiteral("New_variable"));
    if (!confirm) {
        QCOMPARE(f.manager.variableCount(), 0);
        QCOMPARE(control.value(), v);
        // A cancelled dialog must leave no undo step behind, since no variable was added.
        QCOMPARE(undoStack()->count(), 0);
        return;
    }
    QCOMPARE(f.manager.variableCount(), 1);
    CSAVariable *made = f.manager.variableAt(0);
    QCOMPARE(address ? control.value().addressVariable() : control.value().universeVariable(), made);
    // Creating the variable is a single undo step, so one undo is enough to take it away again.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Add variable"));
    // Copied before the undo, so that the later check does not touch the variable after it has
    // left the manager.
    const QString uuid = made->getUuid();
    // Handing the value back makes the list show the new variable as its current item; the same
    // call after the undo shows that it is gone.
    control.setValue(control.value());
    QCOMPARE(list->currentIndex(), 0);
    // Undo takes the variable away; the value keeps its UUID and shows none.
    undoLast();
    QCOMPARE(f.manager.variableCount(), 0);
    QCOMPARE(address ? control.value().addressVariableUuid() : control.value().universeVariableUuid(), uuid);
    control.setValue(control.value());
    QCOMPARE(list->currentIndex(), -1);
}

void tst_QDmxInTriggerControl::missingVariableShowsNone()
{
    Fixture f;
    // One real variable is present, so the list has an entry that could wrongly be chosen in place
    // of the missing one.
    f.manager.insertVariable(new CSAVariable(QStringLiteral("a"), 0), -1);
    CSADmxInTrigger v;
    v.fromText(QStringLiteral("1|0|{00000000-0000-0000-0000-00000000dead}|0|1|"));
    QDmxInTriggerControl control;
    control.setValue(v);
    QCOMPARE(control.addressVariableBox()->currentIndex(), -1);
    // The unknown UUID is kept as stored, so displaying the trigger does not lose the reference.
    QCOMPARE(control.value().addressVariableUuid(), QStringLiteral("{00000000-0000-0000-0000-00000000dead}"));
}

QTEST_MAIN(tst_QDmxInTriggerControl)
#include "tst_QDmxInTriggerControl.moc"
