// The DALI command dialog: what it offers for each target and device type,
// which rows it shows, and the entry it gives back.

#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CSAVariable.h"
#include "DaliEditorsTestSupport.h"
#include "AddVariableCommand.h"
#include "KvlUndoStack.h"
#include "QDialogDaliSettings.h"
#include "QKvlComboBox.h"
#include "QtKvlGearwick.h"
#include "QtKvlStandAloneManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

// Drives QDialogDaliSettings without showing it: a command goes in through setCommand(), choices
// are made on the combo boxes and fields in code, and the outcome is read from workingCommand() or
// editedCommand(). The dialogs are not handed a project, so the DaliWindow made in init() has to
// exist before one is built. Qt Test runs a slot once for each row added by the slot of the same
// name ending in _data. The variable manager and the undo stack are reached through global
// functions, so the tests that fill them also empty them.
class TestDaliCommandEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void targetsOffered();
    void commandsPerDeviceType_data();
    void commandsPerDeviceType();
    void targetChoiceMakesTheTarget_data();
    void targetChoiceMakesTheTarget();
    void rowsFollowTheFlags_data();
    void rowsFollowTheFlags();
    void commandNotOfferedGivesTheFirst();
    void variableValue();
    void newVariableIsOneUndoStep();
    void cancelledNewVariableKeepsTheValue();

private:
    std::unique_ptr<dalitest::DaliWindow> w;
};

void TestDaliCommandEditor::init()
{
    w.reset(new dalitest::DaliWindow);
    // When this fails, Qt Test skips the test function, so the tests use w->project without
    // checking it.
    QVERIFY(w->setUp());
}

void TestDaliCommandEditor::cleanup()
{
    // Destroyed here and not left to the next init(): reset(new ...) builds the new window before
    // it deletes the old one, so two would exist at once.
    w.reset();
}

void TestDaliCommandEditor::targetsOffered()
{
    QDialogDaliSettings dialog;
    QStringList texts;
    for (int i = 0; i < dialog.targetCombo()->count(); ++i)
        texts << dialog.targetCombo()->itemText(i);
    // The order matters as much as the texts: Broadcast at index 0, then the gear, then the
    // groups, each in the project's own order. targetChoiceMakesTheTarget() relies on index 0
    // being Broadcast.
    QStringList expected{QStringLiteral("Broadcast")};
    for (CDaliFixture *gear : w->project->getDaliFixtures())
        expected << QStringLiteral("Gear: ") + gear->buildDisplayName();
    for (CDaliGroup *group : w->project->getDaliGroups())
        expected << QStringLiteral("Group: ") + group->getName();
    QCOMPARE(texts, expected);
    QCOMPARE(dialog.busCombo()->count(), 20);
    // The bus index counts from 0 and the label from 1, so the last of the 20 entries, index 19,
    // reads "Bus 20".
    QCOMPARE(dialog.busCombo()->itemText(19), QStringLiteral("Bus 20"));
    QCOMPARE(dialog.deviceTypeCombo()->count(), 3);
    QCOMPARE(dialog.valueTypeCombo()->itemText(1), QStringLiteral("Variable"));
}

void TestDaliCommandEditor::commandsPerDeviceType_data()
{
    // The position in the combo box and the device type are different numbers: index 1 stands for
    // type 6 and index 2 for type 8.
    QTest::addColumn<int>("deviceTypeIndex");
    QTest::addColumn<int>("deviceType");
    QTest::newRow("DT0") << 0 << 0;
    QTest::newRow("DT6") << 1 << 6;
    QTest::newRow("DT8") << 2 << 8;
}

void TestDaliCommandEditor::commandsPerDeviceType()
{
    QFETCH(int, deviceTypeIndex);
    QFETCH(int, deviceType);
    QtKvlGearwick *manager = daliCommandManager();
    QDialogDaliSettings dialog;
    sDaliCommand start;
    // A command other than the first in the list, so that a list refilled for another device type
    // shows whether it kept the selection or fell back to the top.
    start.id = 156;
    dialog.setCommand(&start, true, true);
    dialog.deviceTypeCombo()->setCurrentIndex(deviceTypeIndex);
    QCOMPARE(dialog.workingCommand().deviceType, deviceType);
    QStringList expected;
    QList<int> ids;
    for (int id = 0; id < manager->commandCount(); ++id) {
        // Whether a command is offered depends on its id alone, while its name also depends on the
        // device type. The three rows therefore expect the same ids, with labels that may differ.
        if (manager->isCommandOffered(id)) {
            expected << manager->commandName(id, deviceType);
            ids << id;
        }
    }
    QStringList offered;
    QList<int> offeredIds;
    for (int i = 0; i < dialog.commandCombo()->count(); ++i) {
        offered << dialog.commandCombo()->itemText(i);
        offeredIds << dialog.commandCombo()->itemData(i).toInt();
    }
    QCOMPARE(offered, expected);
    QCOMPARE(offeredIds, ids);
    QCOMPARE(dialog.commandCombo()->currentData().toInt(), 156);
    const QString description = manager->commandDescription(156, deviceType);
    // The description box is checked only when the manager has a text for this command and device
    // type.
    if (!description.isEmpty())
        QVERIFY(dialog.descriptionBox()->toPlainText().contains(QStringLiteral("Description")));
    sDaliCommand edited;
    dialog.editedCommand(edited);
    QCOMPARE(edited.deviceType, deviceType);
    QCOMPARE(edited.id, 156);
}

void TestDaliCommandEditor::targetChoiceMakesTheTarget_data()
{
    // The choice is a keyword and not an index, since the position and uuid of the gear and group
    // are known only once init() has built the project.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("kind");
    // Bus index 2 is the entry labelled "Bus 3". Kind 4 is a broadcast, 1 a single gear and 2 a
    // group, as the checks on the edited target show.
    QTest::newRow("broadcast on bus 3") << "Broadcast" << 2 << 4;
    QTest::newRow("gear") << "gear" << 0 << 1;
    QTest::newRow("group") << "group" << 0 << 2;
}

void TestDaliCommandEditor::targetChoiceMakesTheTarget()
{
    QFETCH(QString, choice);
    QFETCH(int, bus);
    QFETCH(int, kind);
    QDialogDaliSettings dialog;
    dialog.setCommand(nullptr, true, true);
    QVERIFY(dialog.targetRow()->isVisibleTo(&dialog));
    int index = 0;
    QString uuid;
    if (choice == QLatin1String("gear")) {
        uuid = w->project->getDaliFixtures().first()->getUuid();
        index = dialog.targetCombo()->findData(uuid);
    } else if (choice == QLatin1String("group")) {
        uuid = w->project->getDaliGroups().first()->getUuid();
        index = dialog.targetCombo()->findData(uuid);
    }
    // findData() gives -1 for a uuid that is not listed; selecting -1 would clear the combo box
    // instead of choosing a target.
    QVERIFY(index >= 0);
    // Selects another entry first, because a combo box sends no change signal when its current
    // index is set again. For Broadcast the path is 0, 1, 0; for an entry at 3 it is 0, then 3.
    dialog.targetCombo()->setCurrentIndex(index == 0 ? 1 : 0);
    dialog.targetCombo()->setCurrentIndex(index);
    dialog.busCombo()->setCurrentIndex(bus);
    // isVisibleTo() tells whether the widget would show if the dialog did. isVisible() would be
    // false throughout, as the dialog is never shown.
    QCOMPARE(dialog.busCombo()->isVisibleTo(&dialog), kind == 4);
    sDaliCommand edited;
    dialog.editedCommand(edited);
    QCOMPARE(edited.targets.size(), 1);
    QCOMPARE(edited.targets.first().kind, kind);
    QCOMPARE(edited.targets.first().bus, bus);
    if (kind == 1)
        QCOMPARE(edited.targets.first().fixture, uuid);
    if (kind == 2)
        QCOMPARE(edited.targets.first().group, uuid);
}

void TestDaliCommandEditor::rowsFollowTheFlags_data()
{
    QTest::addColumn<bool>("editTarget");
    QTest::addColumn<bool>("editCommand");
    QTest::newRow("command only") << false << true;
    QTest::newRow("target only") << true << false;
    QTest::newRow("both") << true << true;
}

void TestDaliCommandEditor::rowsFollowTheFlags()
{
    QFETCH(bool, editTarget);
    QFETCH(bool, editCommand);
    QDialogDaliSettings dialog;
    sDaliCommand start;
    sDaliTarget target(2, 0, 0);
    target.setGroup(w->project->getDaliGroups().first());
    // A group target, unlike the broadcast at the head of the list, so a target lost or replaced
    // by the dialog shows up in the last comparison.
    start.targets = {target};
    start.id = 5;
    dialog.setCommand(&start, editTarget, editCommand);
    QCOMPARE(dialog.targetRow()->isVisibleTo(&dialog), editTarget);
    for (QWidget *row : {dialog.deviceTypeRow(), dialog.commandRow(), dialog.valueRow()})
        QCOMPARE(row->isVisibleTo(&dialog), editCommand);
    sDaliCommand edited;
    dialog.editedCommand(edited);
    // Without target editing the entry keeps its targets.
    QCOMPARE(edited.targets, start.targets);
}

void TestDaliCommandEditor::commandNotOfferedGivesTheFirst()
{
    QtKvlGearwick *manager = daliCommandManager();
    int notOffered = -1;
    int first = -1;
    // Finds the lowest id that is offered and the lowest that is not, so the test does not depend
    // on fixed ids.
    for (int id = 0; id < manager->commandCount(); ++id) {
        if (manager->isCommandOffered(id) && first < 0)
            first = id;
        if (!manager->isCommandOffered(id) && notOffered < 0)
            notOffered = id;
    }
    QVERIFY(notOffered >= 0 && first >= 0);
    QDialogDaliSettings dialog;
    sDaliCommand start;
    start.id = notOffered;
    dialog.setCommand(&start, false, true);
    // An id without an entry in the list selects the first row, and the edited command takes that
    // row's id instead of keeping the one it came with.
    QCOMPARE(dialog.commandCombo()->currentIndex(), 0);
    sDaliCommand edited;
    dialog.editedCommand(edited);
    QCOMPARE(edited.id, first);
}

void TestDaliCommandEditor::variableValue()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    auto *a = new CSAVariable(QStringLiteral("Level"), 0);
    auto *b = new CSAVariable(QStringLiteral("Hour"), 1);
    // Position -1 appends: the names read back below come in the order of insertion.
    manager->insertVariable(a, -1);
    manager->insertVariable(b, -1);
    QDialogDaliSettings dialog;
    dialog.setCommand(nullptr, false, true);
    dialog.numberEdit()->setText(QStringLiteral("not a number"));
    sDaliCommand edited;
    dialog.editedCommand(edited);
    // Text that is no number gives the value 0.
    QCOMPARE(edited.value, 0);
    dialog.valueTypeCombo()->setCurrentIndex(1);
    QVERIFY(!dialog.numberEdit()->isVisibleTo(&dialog));
    QStringList names;
    for (int i = 0; i < dialog.variableCombo()->count(); ++i)
        names << dialog.variableCombo()->itemText(i);
    QCOMPARE(names, (QStringList{QStringLiteral("Level"), QStringLiteral("Hour"), QStringLiteral("New variable...")}));
    // Row 1 is "Hour", the second variable, so a dialog that just took the first one would fail
    // here.
    dialog.variableCombo()->setCurrentIndex(1);
    dialog.editedCommand(edited);
    QCOMPARE(edited.valueType, 1);
    QCOMPARE(edited.variable, b->getUuid());
    QCOMPARE(dialog.variableCombo()->currentIndex(), 1);
    manager->clearVariables();
}

void TestDaliCommandEditor::newVariableIsOneUndoStep()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    manager->clearVariables();
    QDialogDaliSettings dialog;
    dialog.setCommand(nullptr, false, true);
    dialog.valueTypeCombo()->setCurrentIndex(1);
    // The name asked is answered here; the rest is the default maker's.
    dialog.setVariableMaker([](QWidget *) {
        auto *variable = new CSAVariable(QStringLiteral("Made"), 0);
        auto *command = new AddVariableCommand(variable, -1);
        pushUndoCommand(command);
        return variable;
    });
    // The last row is "New variable..."; selecting it runs the maker.
    dialog.variableCombo()->setCurrentIndex(dialog.variableCombo()->count() - 1);
    QCOMPARE(manager->variableCount(), 1);
    QCOMPARE(dialog.workingCommand().variable, manager->variableAt(0)->getUuid());
    QCOMPARE(dialog.variableCombo()->currentText(), QStringLiteral("Made"));
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QCOMPARE(manager->variableCount(), 0);
    redoLast();
    QCOMPARE(manager->variableCount(), 1);
    // The undo stack goes first, so that no stored step still refers to a variable the manager has
    // dropped.
    clearUndoStack();
    manager->clearVariables();
}

void TestDaliCommandEditor::cancelledNewVariableKeepsTheValue()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    auto *a = new CSAVariable(QStringLiteral("Level"), 0);
    manager->insertVariable(a, -1);
    QDialogDaliSettings dialog;
    sDaliCommand start;
    start.valueType = 1;
    start.variable = a->getUuid();
    dialog.setCommand(&start, false, true);
    dialog.setVariableMaker([](QWidget *) { return nullptr; });
    // With one variable, row 0 is "Level" and row 1 is "New variable...". The maker returns null,
    // which counts as cancelled, and the combo box must go back to row 0.
    dialog.variableCombo()->setCurrentIndex(1);
    QCOMPARE(dialog.workingCommand().variable, a->getUuid());
    QCOMPARE(dialog.variableCombo()->currentIndex(), 0);
    QCOMPARE(manager->variableCount(), 1);
    manager->clearVariables();
}

// Makes the main() with a QApplication, which widgets need. The moc file is included below it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDaliCommandEditor)
#include "tst_dalicommandeditor.moc"
