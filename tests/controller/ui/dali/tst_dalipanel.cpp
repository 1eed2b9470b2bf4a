// The "Dali commands" tab: its two faces, the command list (reorder and
// Ctrl-copy by drag and drop, one macro each), New, Edit, Delete and
// Convert, each one undo step whose undo gives the rack's XML back; and
// the block tool bar's DALI target and bus lists.

#include "CBlockRackWithDALI.h"
#include "CDaliGroup.h"
#include "CDaliAction.h"
#include "CTimeLineBlockArchi.h"
#include "DaliEditorsTestSupport.h"
#include "KvlUndoStack.h"
#include "QClearableButton.h"
#include "QDaliCommandModel.h"
#include "QDaliSceneContentModel.h"
#include "QDaliSceneContentTableView.h"
#include "QDaliCommandTableView.h"
#include "QDaliPresetWidget_Color.h"
#include "QDaliPresetWidget_OnOff.h"
#include "QDaliPropertiesWidget.h"
#include "QDialogDaliSettings.h"
#include "QKvlComboBox.h"
#include "QKvlFieldNote.h"
#include "ComboByMouse.h"
#include "NextModal.h"
#include "QTimerLocker.h"
#include "sDaliCommand.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMimeData>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

namespace {

// Command list that can be dragged onto without a real drag. The events are built by hand and
// given straight to the protected handlers, which a subclass may call. Such an event has no source
// widget, as Qt knows one only during a drag started in the application, so dropSource() answers
// with the source member instead. A test sets source to the list itself for a drag within it, or
// to another widget for a foreign one, then calls enter() and, if that is accepted, drop().
class SourcedCommandList : public QDaliCommandTableView
{
public:
    using QDaliCommandTableView::QDaliCommandTableView;
    // Not owned. While null, the drag looks as if it came from outside the application.
    QObject *source = nullptr;
    bool enter(QMimeData *data)
    {
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        dragEnterEvent(&event);
        // A drag event starts out ignored, so this is true only when the handler accepted it.
        return event.isAccepted();
    }
    void drop(QMimeData *data, const QPoint &pos, Qt::KeyboardModifiers modifiers)
    {
        // A move comes before the drop, as in a real drag, with the same position and modifiers,
        // so whatever the list works out while hovering fits the drop.
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        dragMoveEvent(&move);
        QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        dropEvent(&event);
    }

protected:
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

QList<int> commandIds(CBlockRackWithDALI *rack)
{
    QList<int> ids;
    // The locker lives until the return, so the rack's commands are read entirely within its
    // scope. The ids are copied out, and callers may compare them later without holding it.
    QTimerLocker lock(QStringLiteral("dali panel test"));
    for (sDaliCommand *command : rack->action()->commands())
        ids << command->id;
    return ids;
}

} // namespace

// Tests the dock's DALI tab on the blocks of an opened sequence. show() selects a block,
// makePlain() turns its preset into an editable command list, and the tests then act through the
// tool bar, the list or the dialog. Most results are read from the rack's action, and undo is
// judged by comparing dalitest::rackXml() before and after. Dialogs are answered in two ways: a
// dialog runner replaces showing one, while NextModal works the real modal dialog by mouse and
// keyboard.
class TestDaliPanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void facesFollowTheAction();
    void convertIsOneStep();
    void listDragsAreOneMacro_data();
    void listDragsAreOneMacro();
    void foreignListDragsAreRefused();
    void newEditDelete();
    void targetAndBusLists();
    void goneBlockIsNotRead();
    void typedValueOutlivesTheOtherChoices_data();
    void typedValueOutlivesTheOtherChoices();
    void valueTheBusCannotCarryIsRefused_data();
    void valueTheBusCannotCarryIsRefused();

private:
    // Shows the block of the sequence in the dock's DALI tab.
    QDaliPropertiesWidget *show(int index);
    // Converts the block's preset into a plain list (undo step forgotten).
    void makePlain(int index);

    std::unique_ptr<dalitest::DaliWindow> w;
};

void TestDaliPanel::init()
{
    w.reset(new dalitest::DaliWindow);
    QVERIFY(w->setUp());
    // The sequence has to be open before show() can select one of its blocks.
    w->openSequence();
}

void TestDaliPanel::cleanup()
{
    w.reset();
}

QDaliPropertiesWidget *TestDaliPanel::show(int index)
{
    // Goes through the selection in the content list instead of calling setBlock(), so the panel
    // gets its block the way it does in use.
    w->editor->contentList()->selectRows({index});
    return w->dock->daliPanel();
}

void TestDaliPanel::makePlain(int index)
{
    QDaliPropertiesWidget *panel = show(index);
    panel->onPresetConvertToCommand();
    // The conversion is itself an undo step. With it forgotten, undoStack()->count() starts at 0
    // and the tests can count just their own steps; the conversion can then no longer be undone.
    clearUndoStack();
}

void TestDaliPanel::facesFollowTheAction()
{
    QDaliPropertiesWidget *panel = show(0);
    auto *onOff = qobject_cast<QDaliPresetWidget_OnOff *>(panel->presetWidget());
    QVERIFY(onOff);
    // A block with a preset shows its form, and its command list is there to read only: no tool
    // bar, and a disabled viewport that takes no mouse input or drops.
    QVERIFY(!panel->toolBar()->isVisible());
    QVERIFY(!panel->commandList()->viewport()->isEnabled());
    QCOMPARE(panel->commandList()->parentWidget()->objectName(), QStringLiteral("DALICommandListFrame"));
    // An off action keeps the same form.
    CTimeLineBlockArchi *off = w->block(0);
    {
        // The braces end the locker's scope before OnUpdateView() runs.
        QTimerLocker lock(QStringLiteral("dali panel test"));
        CBlockRackWithDALI *rack = dalitest::daliRack(off);
        // setAction() hands back an action that the caller has to delete; the new one stays with
        // the rack.
        delete rack->setAction(rack->createAction(1));
    }
    panel->OnUpdateView();
    // Compares pointers: the form is kept and not rebuilt, so the earlier onOff pointer is still
    // good. A block with another kind of preset, as below, gets another form.
    QCOMPARE(panel->presetWidget(), onOff);
    show(2);
    QVERIFY(qobject_cast<QDaliPresetWidget_Color *>(panel->presetWidget()));
    dalitest::shot(w->dock, QStringLiteral("dali-panel-colour.png"));
}

void TestDaliPanel::convertIsOneStep()
{
    QDaliPropertiesWidget *panel = show(2);
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(2));
    const QByteArray before = dalitest::rackXml(rack);
    const QList<int> generated = commandIds(rack);
    // Sends the button's signal directly, so the test does not depend on where the button lies or
    // whether it can be clicked there.
    emit panel->presetWidget()->convertButton()->clicked();
    QCOMPARE(undoStack()->count(), 1);
    // A preset type of -1 marks a plain command list.
    QCOMPARE(rack->action()->presetType(), -1);
    // The commands the preset had generated stay, in the same order; only the preset around them
    // goes.
    QCOMPARE(commandIds(rack), generated);
    QVERIFY(!panel->presetWidget());
    QVERIFY(panel->toolBar()->isVisible());
    QVERIFY(panel->commandList()->viewport()->isEnabled());
    QCOMPARE(panel->commandList()->commandModel()->rowCount(), generated.size());
    QCOMPARE(w->editor->contentList()->contentModel()->index(2, 1).data().toString(), QStringLiteral("Commands"));
    dalitest::shot(w->dock, QStringLiteral("dali-panel-commands.png"));
    undoLast();
    QCOMPARE(dalitest::rackXml(rack), before);
    // The panel follows the undo by itself: nothing is selected again, yet the colour form is
    // back.
    QVERIFY(qobject_cast<QDaliPresetWidget_Color *>(panel->presetWidget()));
}

void TestDaliPanel::listDragsAreOneMacro_data()
{
    QTest::addColumn<QString>("drag");
    QTest::addColumn<bool>("copy");
    QTest::newRow("move the first below the last") << "first to end" << false;
    QTest::newRow("move the last to the top") << "last to top" << false;
    QTest::newRow("ctrl copies the third to row 1") << "third to 1" << true;
    QTest::newRow("ctrl copies the first below the last") << "first to end" << true;
}

void TestDaliPanel::listDragsAreOneMacro()
{
    QFETCH(QString, drag);
    QFETCH(bool, copy);
    makePlain(2);
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(2));
    const QList<int> ids = commandIds(rack);
    const int n = ids.size();
    // With fewer rows the drags would run into each other: the third row has to exist and must not
    // be the last.
    QVERIFY(n >= 4);
    int row = 0;
    // -1 stands for a drop on the empty space below the last row.
    int dropRow = -1;
    if (drag == QLatin1String("last to top")) {
        row = n - 1;
        dropRow = 0;
    } else if (drag == QLatin1String("third to 1")) {
        row = 2;
        dropRow = 1;
    }
    QList<int> expected = ids;
    if (copy) {
        // A copy leaves the dragged row in place. With ids a b c d, the third copied to row 1
        // gives a c b c d, and the first copied below the last gives a b c d a.
        expected.insert(dropRow < 0 ? n : dropRow, ids.at(row));
    } else {
        // A move takes the row out first, so the end is then n - 1 and not n: a b c d with the
        // first moved below the last gives b c d a. The last moved to the top gives d a b c. A
        // target above the dragged row is not shifted by the removal.
        expected.removeAt(row);
        expected.insert(dropRow < 0 ? n - 1 : dropRow, ids.at(row));
    }
    // A list of the test's own, since the panel's list cannot have its drop source set. It works
    // on the same rack and so on the same commands.
    auto *list = new SourcedCommandList(w->dock->daliPanel());
    list->setRack(rack);
    // Sized and shown so that the rows have a layout for visualRect(), with room left for the
    // point at y = 590 to lie below the last row.
    list->resize(400, 600);
    list->show();
    list->source = list;
    list->selectionModel()->select(list->commandModel()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QByteArray before = dalitest::rackXml(rack);
    QMimeData data;
    // The format name is what marks a drag of commands; which row is dragged comes from the
    // selection made above.
    data.setData(QStringLiteral("CMD_MIME_DATA"), QByteArray());
    QVERIFY(list->enter(&data));
    // A drop on the middle of a row puts the command at that row's index and pushes the row down.
    const QPoint pos = dropRow >= 0 ? list->visualRect(list->commandModel()->index(dropRow, 0)).center()
                                    : QPoint(5, 590);
    list->drop(&data, pos, copy ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(commandIds(rack), expected);
    // A move is a removal and an insertion, yet it must be undone in one go.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), copy ? QStringLiteral("Copy commands") : QStringLiteral("Move commands"));
    // The dragged command stays selected where it went.
    QCOMPARE(list->selectedCommands().size(), 1);
    undoLast();
    QCOMPARE(dalitest::rackXml(rack), before);
    // The panel is the parent, so the list would be destroyed with it if a failed check left the
    // function before this line.
    delete list;
}

void TestDaliPanel::foreignListDragsAreRefused()
{
    makePlain(2);
    auto *list = new SourcedCommandList(w->dock->daliPanel());
    list->setRack(dalitest::daliRack(w->block(2)));
    QMimeData data;
    data.setData(QStringLiteral("CMD_MIME_DATA"), QByteArray());
    // A second command list, so the refusal rests on the source being another widget and not on
    // its being of another type.
    QDaliCommandTableView other;
    list->source = &other;
    QVERIFY(!list->enter(&data));
    // With the source now right, only the format can cause the next refusal. The text is the name
    // of a command, but plain text is not a drag of commands.
    list->source = list;
    QMimeData text;
    text.setText(QStringLiteral("DAPC"));
    QVERIFY(!list->enter(&text));
    delete list;
}

void TestDaliPanel::newEditDelete()
{
    makePlain(2);
    QDaliPropertiesWidget *panel = w->dock->daliPanel();
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(2));
    const QByteArray before = dalitest::rackXml(rack);
    const int count = rack->action()->commandCount();
    // New: DAPC with the value 42, appended.
    panel->setDialogRunner([](QDialogDaliSettings *dialog) {
        dialog->commandCombo()->setCurrentIndex(dialog->commandCombo()->findData(0));
        dialog->numberEdit()->setText(QStringLiteral("42"));
        return true;
    });
    panel->newAction()->trigger();
    QCOMPARE(rack->action()->commandCount(), count + 1);
    // Indexes count from 0, so the old count is the index of the appended command.
    QCOMPARE(rack->action()->commandAt(count)->value, 42);
    // A new command starts with the rack's targets, as the runner chose none.
    QCOMPARE(rack->action()->commandAt(count)->targets, rack->targets());
    QCOMPARE(undoStack()->count(), 1);
    // Edit the first: its value.
    panel->commandList()->selectionModel()->select(panel->commandList()->commandModel()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    panel->setDialogRunner([](QDialogDaliSettings *dialog) {
        dialog->numberEdit()->setText(QStringLiteral("7"));
        return true;
    });
    panel->editAction()->trigger();
    QCOMPARE(rack->action()->commandAt(0)->value, 7);
    QCOMPARE(undoStack()->count(), 2);
    // A cancelled dialog changes nothing.
    panel->setDialogRunner([](QDialogDaliSettings *) { return false; });
    panel->onCommandDoubleClicked(1);
    QCOMPARE(undoStack()->count(), 2);
    // Delete the selected one: the macro "Remove Commands".
    panel->commandList()->selectionModel()->select(panel->commandList()->commandModel()->index(1, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    panel->deleteAction()->trigger();
    // One added and one removed, so the count is back where it began, though the commands are not
    // the same.
    QCOMPARE(rack->action()->commandCount(), count);
    QCOMPARE(undoStack()->text(undoStack()->count() - 1), QStringLiteral("Remove Commands"));
    // Nothing selected: nothing happens.
    panel->deleteAction()->trigger();
    // New, Edit and Delete make three steps; the cancelled dialog and the Delete without a
    // selection add none. Three undos therefore bring the first XML back.
    QCOMPARE(undoStack()->count(), 3);
    undoLast();
    undoLast();
    undoLast();
    QCOMPARE(dalitest::rackXml(rack), before);
}

void TestDaliPanel::targetAndBusLists()
{
    show(0);
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(0));
    const QByteArray before = dalitest::rackXml(rack);
    QKvlComboBox *targets = w->dock->beamSelectionList();
    QKvlComboBox *buses = w->dock->busList();
    QVERIFY(targets->isVisible());
    QCOMPARE(targets->currentText(), QStringLiteral("Broadcast"));
    QVERIFY(buses->isVisible());
    QCOMPARE(buses->count(), 20);
    QCOMPARE(buses->currentIndex(), 0);
    // Choosing a bus gives the rack a broadcast target of its own, kind 4, with the bus kept as
    // the index in the list.
    buses->setCurrentIndex(4);
    QCOMPARE(rack->targets().size(), 1);
    QCOMPARE(rack->targets().first().kind, 4);
    QCOMPARE(rack->targets().first().bus, 4);
    QCOMPARE(undoStack()->count(), 1);
    // A group target: the bus list goes.
    const int group = targets->findData(w->project->getDaliGroups().first()->getUuid());
    // findData() gives -1 for a missing group; the check also makes sure that this entry is not
    // the one at index 0 chosen below.
    QVERIFY(group > 1);
    targets->setCurrentIndex(group);
    QCOMPARE(rack->targets().first().kind, 2);
    // The bus list belongs to a broadcast only, so it is hidden for a group.
    QVERIFY(!w->dock->busList()->isVisible());
    QCOMPARE(w->editor->contentList()->contentModel()->index(0, 2).data().toString(),
             QStringLiteral("Group: DALI LEDs "));
    targets->setCurrentIndex(0);
    // Entry 0 removes the rack's own target instead of storing another one.
    QVERIFY(rack->targets().isEmpty());
    QCOMPARE(undoStack()->count(), 3);
    undoLast();
    undoLast();
    undoLast();
    QCOMPARE(dalitest::rackXml(rack), before);
}

void TestDaliPanel::goneBlockIsNotRead()
{
    QDaliPropertiesWidget *panel = show(1);
    // Fetched before the deletion, as the sequence no longer has the block at this index
    // afterwards.
    CTimeLineBlockArchi *gone = w->block(1);
    w->editor->deleteAction()->trigger();
    // The block belongs to the undo command now: the panel reads nothing
    // of it.
    panel->setBlock(gone);
    // Even when handed the old pointer, the panel keeps no rack, so the conversion below has
    // nothing to work on and the deletion stays the only undo step.
    QVERIFY(!panel->rack());
    panel->onPresetConvertToCommand();
    QCOMPARE(undoStack()->count(), 1);
}

void TestDaliPanel::typedValueOutlivesTheOtherChoices_data()
{
    QTest::addColumn<QString>("then"); // what is chosen after the value is typed
    QTest::newRow("device type") << "device type";
    QTest::newRow("command") << "command";
    QTest::newRow("value kind, and back") << "value kind";
}

// "New" on a plain list's tool bar: in the real dialog, the value typed
// first, then another choice made by mouse, then OK: the command appended
// carries the typed value.
void TestDaliPanel::typedValueOutlivesTheOtherChoices()
{
    QFETCH(QString, then);
    makePlain(2);
    QDaliPropertiesWidget *panel = w->dock->daliPanel();
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(2));
    const int count = rack->action()->commandCount();
    // What the dialog showed before OK; the dialog is always closed, so
    // that a failure cannot leave it open.
    QString shown;
    bool chosen = false;
    // Set up before the trigger, which returns only once the modal dialog is closed. The lambda
    // runs within that call, so its references to the locals here are still valid.
    testsupport::NextModal::answer<QDialogDaliSettings>([&](QDialogDaliSettings *dialog) {
        QLineEdit *number = dialog->numberEdit();
        QTest::mouseClick(number, Qt::LeftButton);
        // Typing replaces the selected text; without the selection the digits would be added to
        // the number already there.
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("200"));
        if (then == QLatin1String("device type")) {
            chosen = testsupport::chooseByMouse(dialog->deviceTypeCombo(), 2);
        } else if (then == QLatin1String("command")) {
            // DTR0.
            chosen = testsupport::chooseByMouse(dialog->commandCombo(), dialog->commandCombo()->findData(189));
        } else {
            // Entry 1 is a variable, which hides the number field, and entry 0 brings it back. The
            // second choice is made only if the first worked.
            chosen = testsupport::chooseByMouse(dialog->valueTypeCombo(), 1)
                     && testsupport::chooseByMouse(dialog->valueTypeCombo(), 0);
        }
        // Read before OK, to tell a value lost within the dialog from one lost on the way to the
        // command.
        shown = number->text();
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Still open when OK was refused. Without the reject() the trigger below would never
        // return and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    panel->newAction()->trigger();
    // Checked out here because a failing QVERIFY only returns from the function it stands in:
    // inside the lambda it would leave the dialog open.
    QVERIFY(chosen);
    QCOMPARE(shown, QStringLiteral("200"));
    QCOMPARE(rack->action()->commandCount(), count + 1);
    QCOMPARE(rack->action()->commandAt(count)->value, 200);
    QCOMPARE(panel->commandList()->commandModel()->index(count, 1).data().toString(), QStringLiteral("200"));
}

void TestDaliPanel::valueTheBusCannotCarryIsRefused_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note"); // empty: taken at once
    QTest::newRow("a level over 255") << 1 << "300" << "DAPC takes a value from 0 to 255.";
    QTest::newRow("a negative level") << 1 << "-5" << "DAPC takes a value from 0 to 255.";
    QTest::newRow("a data byte over 255") << 189 << "256" << "DTR0 takes a value from 0 to 255.";
    // Too large for a 32-bit integer. QString::toInt() gives 0 on overflow, which lies within 0 to
    // 255, so a check that looked only at the converted number would let this text through.
    QTest::newRow("a level past every integer") << 1 << "99999999999" << "DAPC takes a value from 0 to 255.";
    // Too long for a 64-bit integer as well, whose largest value has 20 digits.
    QTest::newRow("a level of 40 digits") << 1 << "9999999999999999999999999999999999999999"
                                          << "DAPC takes a value from 0 to 255.";
    QTest::newRow("the highest level") << 1 << "255" << "";
    // The range applies only to commands that send their value: here 300 is taken and stored as it
    // is.
    QTest::newRow("a command that sends no value") << 2 << "300" << "";
}

// "New" on a plain list's tool bar, in the real dialog: a fixed value the
// chosen command cannot carry on the bus is refused on OK with the reason
// under the value (the dialog stays, nothing is added); the value
// corrected, OK takes it.
void TestDaliPanel::valueTheBusCannotCarryIsRefused()
{
    QFETCH(int, command);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    makePlain(2);
    QDaliPropertiesWidget *panel = w->dock->daliPanel();
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(2));
    const int count = rack->action()->commandCount();
    bool chosen = false;
    bool stayed = false;
    QString told;
    testsupport::NextModal::answer<QDialogDaliSettings>([&](QDialogDaliSettings *dialog) {
        // The command is chosen before the value is typed, since the allowed range and the name in
        // the note depend on it.
        chosen = testsupport::chooseByMouse(dialog->commandCombo(), dialog->commandCombo()->findData(command));
        QLineEdit *number = dialog->numberEdit();
        QTest::mouseClick(number, Qt::LeftButton);
        number->selectAll();
        QTest::keyClicks(number, typed);
        QPushButton *ok = dialog->buttonBox()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        stayed = dialog->isVisible();
        // The note is read right after the first OK, before the correction can change it. When it
        // is not visible, the text stays empty, as in the rows that are taken at once.
        told = dialog->valueNote()->isVisible() ? dialog->valueNote()->text() : QString();
        // The same dialog is used again: a refusal must leave it able to take a corrected value.
        if (stayed) {
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("128"));
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        if (dialog->isVisible())
            dialog->reject();
    });
    panel->newAction()->trigger();
    QVERIFY(chosen);
    QCOMPARE(told, note);
    QCOMPARE(stayed, !note.isEmpty());
    QCOMPARE(rack->action()->commandCount(), count + 1);
    QCOMPARE(rack->action()->commandAt(count)->id, command);
    // Accepted rows keep the typed number, 255 or 300; refused ones end up with the corrected 128.
    QCOMPARE(rack->action()->commandAt(count)->value, note.isEmpty() ? typed.toInt() : 128);
    // The refused OK left no undo step: only the accepted one added the command.
    QCOMPARE(undoStack()->count(), 1);
}

QTEST_MAIN(TestDaliPanel)
#include "tst_dalipanel.moc"
