/*
 * Drives the variable list dialog and its editing dialog by key presses, clicks and tool actions,
 * then compares the variables in the manager, the table's rows and the undo stack. VariablesSetUp
 * supplies the manager and its starting variables. The editing dialog and the removal question run
 * inside the call that opens them, so a test first arranges its answer with whenShown and triggers
 * the action afterwards. What the answer sees is stored in local variables and checked once that
 * call has returned. Tests about rules also pass a controller device, because the list dialog
 * looks for uses of a variable there.
 */
#include "CSAControllerDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlVariableModel.h"
#include "QKvlVariableTableView.h"
#include "QtKvlVariableEditingDialog.h"
#include "QtKvlVariableListDialog.h"
#include "QtKvlVariableWidget.h"
#include "QtKvlWord.h"
#include "VariableDialogTestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <memory>

using variabledialogtest::clickButton;
using variabledialogtest::VariablesSetUp;
using variabledialogtest::whenShown;

namespace {

// Expected texts go through the same word lookup as the interface, so the comparisons don't depend
// on the English wording being shown.
QString vw(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// Compared as whole strings with the field's style sheet, so even a changed blank in the dialog's
// style makes the tests fail.
const QString kGreen = QStringLiteral("QLineEdit {color: green;}");
const QString kRed = QStringLiteral("QLineEdit {color: red;}");

// Place 0 duplicates, 1 edits and 2 deletes. An unknown place gives nullptr, and callers use the
// result at once, so a change in the order of the actions has to be followed here.
QAction *toolAction(QtKvlVariableListDialog &dialog, int place)
{
    return dialog.actionGroup()->actions().value(place);
}

// A rule of the controller whose event reads the variable.
CSATrigger *ruleUsing(CSAControllerDevice *device, const QString &name, const CSAVariable *variable)
{
    // Nothing in this function or its callers deletes the rule, event or action. The event needs
    // its variable set, since that link is what the removal question finds.
    auto *rule = new CSATrigger(name, 0);
    auto *event = new CSATriggerCondition(CSATriggerCondition::VariableChanged);
    event->setVariable(variable);
    rule->setEvent(event);
    rule->addAction(new CSATriggerAction(28));
    device->insertTrigger(rule, -1);
    return rule;
}

} // namespace

// Tests create the set-up, and the device where there is one, before the list dialog. The dialog
// is thus destroyed first and never outlives the variables it shows.
class tst_variabledialogs : public QObject
{
    Q_OBJECT
private slots:
    void listShowsVariables();
    void addFromSource_data();
    void addFromSource();
    void addCancelled();
    void addDmxInput_data();
    void addDmxInput();
    void duplicateAndUndo();
    void editWithLiveChecks();
    void editRefusesTakenName();
    void tokenDoubleClickAppends();
    void removalQuestions_data();
    void removalQuestions();
    void deleteAsksAndUndoes();
};

void tst_variabledialogs::listShowsVariables()
{
    VariablesSetUp s({"alpha", "beta"});
    s.manager.variableAt(1)->setCached(true);
    QtKvlVariableListDialog dialog(nullptr, nullptr);
    QKvlVariableModel *model = dialog.table()->variableModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("alpha"));
    // The set-up gives a named variable the expression "<name> + 1". Later tests rely on this when
    // they compare copies and undone edits.
    QCOMPARE(model->item(1, 1)->text(), QStringLiteral("beta + 1"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), vw("Expression"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(dialog.sourceChooser()->count(), 10);
    QCOMPARE(dialog.sourceChooser()->itemText(5), vw("Day of the week"));
    QCOMPARE(dialog.actionGroup()->actions().size(), 3);
    QCOMPARE(dialog.title(), vw("Variables"));
    QCOMPARE(model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

void tst_variabledialogs::addFromSource_data()
{
    // One number serves twice: it is the place picked in the source chooser and the type()
    // expected of the new variable.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expression");
    // The proposed name has underscores for the blanks of the source's label, in line with the
    // name field, which turns a typed "my var" into "my_var".
    QTest::newRow("day of the week") << 5 << "Day_of_the_week" << "clock_WeekDay()";
    QTest::newRow("hour") << 1 << "Hour" << "clock_Hour()";
    // The empty expression means "not compared" in the test body, not that the value has to be
    // empty.
    QTest::newRow("expression") << 0 << "Variable" << "";
}

void tst_variabledialogs::addFromSource()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, expression);
    VariablesSetUp s({"alpha"});
    QtKvlVariableListDialog dialog(nullptr, nullptr);
    dialog.show();
    dialog.sourceChooser()->setCurrentIndex(source);
    QString shownName;
    // Connected before the click, because the editing dialog opens and closes within it. The
    // locals captured by reference are still alive then.
    connect(&dialog, &QtKvlVariableListDialog::editingDialogOpened, this, [&](QtKvlVariableEditingDialog *editing) {
        whenShown([&shownName, editing] {
            shownName = editing->editor()->nameField()->text();
            // A QVERIFY that fails in here leaves just the lambda. The test function goes on, and
            // the comparisons after the click still run.
            QVERIFY(clickButton(editing, QDialogButtonBox::Ok));
        });
    });
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QCOMPARE(shownName, name);
    QCOMPARE(s.names(), (QStringList{"alpha", name}));
    const CSAVariable *added = s.manager.variableAt(1);
    QCOMPARE(added->type(), source);
    if (!expression.isEmpty())
        QCOMPARE(added->value(), expression);
    QCOMPARE(dialog.table()->variableModel()->rowCount(), 2);
    // One undo has to take back both the variable and its row; the open dialog's table follows
    // without being refreshed by the test.
    undoLast();
    QCOMPARE(s.names(), QStringList{"alpha"});
    QCOMPARE(dialog.table()->variableModel()->rowCount(), 1);
}

void tst_variabledialogs::addCancelled()
{
    VariablesSetUp s({"alpha"});
    QtKvlVariableListDialog dialog(nullptr, nullptr);
    connect(&dialog, &QtKvlVariableListDialog::editingDialogOpened, this, [](QtKvlVariableEditingDialog *editing) {
        whenShown([editing] { QVERIFY(clickButton(editing, QDialogButtonBox::Cancel)); });
    });
    dialog.onAddVariableClicked();
    QCOMPARE(s.names(), QStringList{"alpha"});
    // Cancel must not leave an empty step on the undo stack either. This relies on the stack being
    // empty when the test starts.
    QVERIFY(!undoStack()->canUndo());
}

void tst_variabledialogs::addDmxInput_data()
{
    QTest::addColumn<QString>("universe"); // typed, empty: left alone
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("expression"); // empty: refused
    QTest::newRow("nothing chosen") << "" << "" << "";
    // With one of the two fields untouched OK is refused, so a default value shown in the other
    // field doesn't count as a choice.
    QTest::newRow("universe only") << "2" << "" << "";
    QTest::newRow("channel only") << "" << "12" << "";
    // People count from 1 and the expression from 0: universe 2 and channel 12 become
    // hard_DmxIn(1, 11). The next row tries the last channel of a DMX universe, 512, which becomes
    // 511.
    QTest::newRow("universe 2, channel 12") << "2" << "12" << "hard_DmxIn(1, 11)";
    QTest::newRow("universe 1, channel 512") << "1" << "512" << "hard_DmxIn(0, 511)";
}

// A "DMX In" variable reads a universe and a channel: the editor asks for
// both and refuses OK until they are chosen.
void tst_variabledialogs::addDmxInput()
{
    QFETCH(QString, universe);
    QFETCH(QString, channel);
    QFETCH(QString, expression);
    VariablesSetUp s;
    QtKvlVariableListDialog dialog(nullptr, nullptr);
    dialog.show();
    QKvlComboBox *chooser = dialog.sourceChooser();
    // Guards the fixed place 7: if the sources are reordered, the test stops here and doesn't go
    // on with another kind of variable.
    QCOMPARE(chooser->itemText(7), vw("DMX In"));
    chooser->setCurrentIndex(7);
    bool refused = false;
    QString shown;
    connect(&dialog, &QtKvlVariableListDialog::editingDialogOpened, this, [&](QtKvlVariableEditingDialog *editing) {
        whenShown([&, editing] {
            QtKvlVariableWidget *editor = editing->editor();
            QVERIFY(editor->universeField() && editor->channelField());
            QVERIFY(editor->universeField()->isVisibleTo(editing));
            // An empty text returns before the field is touched, which keeps it in its "not
            // chosen" state. Otherwise the old content is selected and typed over, and Tab leaves
            // the spin box so that the input is finished before the expression is read.
            const auto type = [](QSpinBox *field, const QString &text) {
                if (text.isEmpty())
                    return;
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, text);
                QTest::keyClick(field, Qt::Key_Tab);
            };
            type(editor->universeField(), universe);
            type(editor->channelField(), channel);
            // Read before OK, so this is the expression the editor builds while the fields are
            // filled in, not the one stored afterwards.
            shown = editor->expressionField()->text();
            QVERIFY(clickButton(editing, QDialogButtonBox::Ok));
            // A refused OK leaves the dialog open. It must then be cancelled, or the mouse click
            // that opened it would not return and the test would hang.
            if (editing->isVisible()) {
                refused = editor->refusalLabel()->isVisibleTo(editing) && !editor->refusalLabel()->text().isEmpty();
                QVERIFY(clickButton(editing, QDialogButtonBox::Cancel));
            }
        });
    });
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    // For the refused rows the test ends here: the message was shown and no variable was created,
    // so the checks below have nothing to read.
    if (expression.isEmpty()) {
        QVERIFY(refused);
        QCOMPARE(s.manager.variableCount(), 0);
        return;
    }
    QVERIFY(!refused);
    QCOMPARE(shown, expression);
    QCOMPARE(s.manager.variableCount(), 1);
    const CSAVariable *added = s.manager.variableAt(0);
    QCOMPARE(added->type(), int(CSAVariable::DmxIn));
    QCOMPARE(added->value(), expression);
    QCOMPARE(dialog.table()->variableModel()->item(0, 1)->text(), expression);

    // Editing it again shows the same input.
    QtKvlVariableEditingDialog again(nullptr, nullptr);
    // The way back: the fields are filled from the stored variable, so hard_DmxIn(1, 11) has to
    // show as universe 2 and channel 12 again.
    again.setVariable(s.manager.variableAt(0));
    QCOMPARE(again.editor()->universeField()->value(), universe.toInt());
    QCOMPARE(again.editor()->channelField()->value(), channel.toInt());
}

void tst_variabledialogs::duplicateAndUndo()
{
    VariablesSetUp s({"alpha", "beta", "gamma"});
    QtKvlVariableListDialog dialog(nullptr, nullptr);
    dialog.table()->selectRow(1);
    toolAction(dialog, 0)->trigger();
    // The copy goes to the end, not next to its original, and keeps the name "beta". Duplicating
    // therefore may leave two variables of one name, which the editing dialog would refuse.
    QCOMPARE(s.names(), (QStringList{"alpha", "beta", "gamma", "beta"}));
    QCOMPARE(s.manager.variableAt(3)->value(), QStringLiteral("beta + 1"));
    // A separate object is required; a second entry for the same variable would change along with
    // the first.
    QVERIFY(s.manager.variableAt(3) != s.manager.variableAt(1));
    // The selection moves from row 1 to the copy in row 3, so a following edit or delete acts on
    // the copy.
    const QModelIndexList selected = dialog.table()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 3);
    undoLast();
    QCOMPARE(s.names(), (QStringList{"alpha", "beta", "gamma"}));
    // Nothing selected: nothing happens.
    dialog.table()->clearSelection();
    toolAction(dialog, 0)->trigger();
    QCOMPARE(s.manager.variableCount(), 3);
}

void tst_variabledialogs::editWithLiveChecks()
{
    VariablesSetUp s({"alpha", "beta"});
    // The device matters for the colours: with one, a taken name turns red while typing. Without
    // one it is refused at OK, as editRefusesTakenName shows.
    auto device = std::make_unique<CSAControllerDevice>(nullptr, QStringLiteral("Ctl"), QString());
    device->setDeviceType(12);
    QtKvlVariableListDialog dialog(nullptr, device.get());
    dialog.table()->selectRow(0);
    // Collects seven entries in a fixed order: start colour, colour and tooltip for "beta", text
    // and colour for "my var", and the colours of the two expressions. Reading them with value()
    // gives an empty string for a missing entry, so the comparison fails without a crash.
    QStringList seen;
    connect(&dialog, &QtKvlVariableListDialog::editingDialogOpened, this, [&](QtKvlVariableEditingDialog *editing) {
        whenShown([&seen, editing] {
            QtKvlVariableWidget *editor = editing->editor();
            QLineEdit *name = editor->nameField();
            // The variable itself does not hold its name against it.
            seen << name->styleSheet();
            name->selectAll();
            // Typed in two parts, so the field passes through the free name "be" before it reaches
            // the taken name "beta"; the check has to follow later keystrokes too.
            QTest::keyClicks(name, QStringLiteral("be"));
            QTest::keyClicks(name, QStringLiteral("ta"));
            seen << name->styleSheet() << name->toolTip();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("my var"));
            seen << name->text() << name->styleSheet();
            QLineEdit *expression = editor->expressionField();
            expression->selectAll();
            // Two open brackets can't be a complete expression, hence red. "1 + 2" then turns the
            // field green again, which shows that the error state is not sticky.
            QTest::keyClicks(expression, QStringLiteral("(("));
            seen << expression->styleSheet();
            expression->selectAll();
            QTest::keyClicks(expression, QStringLiteral("1 + 2"));
            seen << expression->styleSheet();
            QTest::mouseClick(editor->cacheSwitch(), Qt::LeftButton);
            QVERIFY(clickButton(editing, QDialogButtonBox::Ok));
        });
    });
    toolAction(dialog, 1)->trigger();
    QCOMPARE(seen.value(0), kGreen);
    QCOMPARE(seen.value(1), kRed);
    QCOMPARE(seen.value(2), vw("The variable name \"%1\" is already used").arg("beta") + ".");
    QCOMPARE(seen.value(3), QStringLiteral("my_var"));
    QCOMPARE(seen.value(4), kGreen);
    QCOMPARE(seen.value(5), kRed);
    QCOMPARE(seen.value(6), kGreen);
    // The edit changes the variable in place, so this pointer stays valid through undo and redo
    // and shows the old and new values in turn.
    const CSAVariable *edited = s.manager.variableAt(0);
    QCOMPARE(edited->name(), QStringLiteral("my_var"));
    QCOMPARE(edited->value(), QStringLiteral("1 + 2"));
    QVERIFY(edited->isCached());
    QCOMPARE(dialog.table()->variableModel()->item(0, 0)->text(), QStringLiteral("my_var"));
    // Name, expression and cache switch were changed in one dialog, and a single undo must restore
    // all three.
    undoLast();
    QCOMPARE(edited->name(), QStringLiteral("alpha"));
    QCOMPARE(edited->value(), QStringLiteral("alpha + 1"));
    QVERIFY(!edited->isCached());
    redoLast();
    QCOMPARE(edited->name(), QStringLiteral("my_var"));
}

void tst_variabledialogs::editRefusesTakenName()
{
    VariablesSetUp s({"alpha", "beta"});
    // Without a device the field stays green while typing, but OK refuses.
    QtKvlVariableEditingDialog dialog(nullptr, nullptr);
    dialog.setVariable(s.manager.variableAt(0));
    // Shown without a modal loop, so the test can type and click directly and needs no whenShown.
    dialog.show();
    QLineEdit *name = dialog.editor()->nameField();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("beta"));
    QCOMPARE(name->styleSheet(), kGreen);
    QVERIFY(clickButton(&dialog, QDialogButtonBox::Ok));
    QVERIFY(dialog.isVisible());
    // Rejected is also a QDialog's result before it is finished. Together with the visible window
    // this means the dialog was neither accepted nor closed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.editor()->refusalLabel()->isVisibleTo(&dialog));
    QCOMPARE(dialog.editor()->refusalLabel()->text(), vw("The variable name \"%1\" is already used").arg("beta") + ".");
    QCOMPARE(s.manager.variableAt(0)->name(), QStringLiteral("alpha"));
    QCOMPARE(name->styleSheet(), kRed);
    // Typing again hides the message; a free name is taken.
    QTest::keyClicks(name, QStringLiteral("2"));
    // The "2" is added to the refused text, giving "beta2". The message has to vanish on that
    // keystroke, before OK is tried again.
    QVERIFY(!dialog.editor()->refusalLabel()->isVisibleTo(&dialog));
    QVERIFY(clickButton(&dialog, QDialogButtonBox::Ok));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.manager.variableAt(0)->name(), QStringLiteral("beta2"));
    // A name is escaped in the tooltip.
    QtKvlVariableEditingDialog other(nullptr, nullptr);
    // Handed to the manager, so its name counts as taken. The second variable of that name stays
    // outside the manager and is owned by freshOwner; it is a different object, so the clash is
    // reported as soon as it is set.
    auto *tagged = new CSAVariable(QStringLiteral("<b>x</b>"), CSAVariable::Expression);
    s.manager.insertVariable(tagged, -1);
    auto *fresh = std::make_unique<CSAVariable>(QStringLiteral("<b>x</b>"), CSAVariable::Expression).release();
    std::unique_ptr<CSAVariable> freshOwner(fresh);
    other.setVariable(fresh);
    // Qt tooltips may be drawn as rich text, so an unescaped <b> would turn into formatting and
    // the name would be shown wrongly.
    QCOMPARE(other.editor()->nameField()->toolTip(),
             vw("The variable name \"%1\" is already used").arg("&lt;b&gt;x&lt;/b&gt;") + ".");
}

void tst_variabledialogs::tokenDoubleClickAppends()
{
    VariablesSetUp s({"alpha"});
    QtKvlVariableEditingDialog dialog(nullptr, nullptr);
    dialog.setVariable(s.manager.variableAt(0));
    dialog.show();
    QListWidget *list = dialog.editor()->tokenList();
    QVERIFY(list->count() > 0);
    QLineEdit *expression = dialog.editor()->expressionField();
    // Starts from an unfinished, red expression on purpose. If the field were green beforehand,
    // the last check could not tell a kept colour from a new one.
    expression->selectAll();
    QTest::keyClicks(expression, QStringLiteral("(("));
    QCOMPARE(expression->styleSheet(), kRed);
    QListWidgetItem *item = list->item(0);
    const QString token = item->data(Qt::UserRole).toString();
    QVERIFY(item->text().endsWith(" [" + token + "]"));
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list itself.
    const QRect rect = list->visualItemRect(item);
    // The single click makes the item current and nothing more. The text compared after the double
    // click holds the token once, so this click can't have added it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(list->currentRow(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(expression->text(), "((" + token);
    // The colour stays that of the text before.
    QCOMPARE(expression->styleSheet(), kRed);
}

void tst_variabledialogs::removalQuestions_data()
{
    QTest::addColumn<QStringList>("rules");    // rule i reads variable i
    QTest::addColumn<int>("selected");         // the first variables selected
    QTest::addColumn<QString>("names");        // the list in the question; empty: none
    QTest::newRow("none used") << QStringList{} << 1 << QString();
    QTest::newRow("one") << QStringList{"Night"} << 1 << "Night";
    QTest::newRow("three") << QStringList{"Night", "Dawn", "Noon"} << 3 << "Night, Dawn, Noon";
    // Three names are written out and the others are counted: five rules give "A, B, C, and 2
    // more".
    QTest::newRow("five") << QStringList{"A", "B", "C", "D", "E"} << 5
                          << "A, B, C, " + vw("and %1 more").arg(2);
}

void tst_variabledialogs::removalQuestions()
{
    QFETCH(QStringList, rules);
    QFETCH(int, selected);
    QFETCH(QString, names);
    VariablesSetUp s({"v0", "v1", "v2", "v3", "v4"});
    auto device = std::make_unique<CSAControllerDevice>(nullptr, QStringLiteral("Ctl"), QString());
    // Rule i reads variable i, so selecting the first n variables brings up the names of the first
    // n rules, in that order.
    for (int i = 0; i < rules.size(); ++i)
        ruleUsing(device.get(), rules.at(i), s.manager.variableAt(i));
    QList<CSAVariable *> variables;
    for (int i = 0; i < selected; ++i)
        variables << s.manager.variableAt(i);
    QtKvlVariableListDialog dialog(nullptr, device.get());
    const QString expected = names.isEmpty() ? QString()
                                             : vw("You are about to delete variables used in trigger(s)") + ":\n"
                                                   + names + "\n\n" + vw("Do you wish to continue") + "?";
    QCOMPARE(dialog.removalQuestion(variables), expected);
    // Without a device there are no rules to search, so the question stays empty even for
    // variables that the rules above do use.
    QtKvlVariableListDialog withoutDevice(nullptr, nullptr);
    QVERIFY(withoutDevice.removalQuestion(variables).isEmpty());
}

void tst_variabledialogs::deleteAsksAndUndoes()
{
    VariablesSetUp s({"alpha", "beta"});
    auto device = std::make_unique<CSAControllerDevice>(nullptr, QStringLiteral("Ctl"), QString());
    // Both rules read "beta" and none reads "alpha", so one set-up covers the deletion that asks
    // and the one that doesn't.
    ruleUsing(device.get(), QStringLiteral("Night"), s.manager.variableAt(1));
    ruleUsing(device.get(), QStringLiteral("Dawn"), s.manager.variableAt(1));
    QtKvlVariableListDialog dialog(nullptr, device.get());
    dialog.show();
    // No: nothing changes.
    dialog.table()->selectRow(1);
    QString asked;
    // Arranged before the action, since the message box holds up trigger() until it is answered.
    // "asked" is recorded when a modal window with a label in it is open at that moment.
    whenShown([&asked] {
        if (QWidget *box = QApplication::activeModalWidget())
            asked = box->findChild<QLabel *>() ? QStringLiteral("asked") : QString();
        QVERIFY(clickButton(nullptr, QDialogButtonBox::No));
    });
    toolAction(dialog, 2)->trigger();
    QCOMPARE(asked, QStringLiteral("asked"));
    QCOMPARE(s.names(), (QStringList{"alpha", "beta"}));
    // Yes: removed in one undo step.
    dialog.table()->selectRow(1);
    whenShown([] { QVERIFY(clickButton(nullptr, QDialogButtonBox::Yes)); });
    toolAction(dialog, 2)->trigger();
    QCOMPARE(s.names(), QStringList{"alpha"});
    QCOMPARE(dialog.table()->variableModel()->rowCount(), 1);
    // A variable no rule uses goes without a question.
    dialog.table()->selectRow(0);
    // No answer is arranged this time. If a question appeared after all, nothing would close it
    // and the test would hang here.
    toolAction(dialog, 2)->trigger();
    QVERIFY(s.names().isEmpty());
    // The two deletions are separate steps, undone last first: "alpha" returns, then "beta". The
    // comparison also requires both to be back at their old places.
    undoLast();
    undoLast();
    QCOMPARE(s.names(), (QStringList{"alpha", "beta"}));
    QCOMPARE(dialog.table()->variableModel()->rowCount(), 2);
}

QTEST_MAIN(tst_variabledialogs)
#include "tst_variabledialogs.moc"
