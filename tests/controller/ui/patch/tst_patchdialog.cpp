// The patch dialog: universes added and removed, the address form, the
// automatic patch and its limits, drops from the list onto the grid, the
// unpatch menu; each action is one undo step.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "KvlUndoStack.h"
#include "QButtonCheckBox.h"
#include "QDialogPatch.h"
#include "QKvlComboBox.h"
#include "NextModal.h"

using PatchTest::Rig;

namespace {

// The dialog on the DMX tab with messages and questions recorded.
struct PatchDialogRun
{
    // QDialogPatch is built with the DMX tab in front, and it already reads the project here, so
    // the universe counts a test needs first must be set before a PatchDialogRun is declared.
    QDialogPatch dialog{QDialogPatch::DmxTab};
    QStringList messages;
    // What the question handler returns for the next question: 0 goes ahead, 1 declines, as
    // unpatchMenu shows with both.
    int answer = 0;
    QStringList questions;

    // The handlers take the place of modal boxes, which would stop the test until somebody closed
    // them. They hold the address of this object, so it has to stay where it was made while the
    // dialog lives.
    PatchDialogRun()
    {
        dialog.setOutputsUpdater([] {});
        dialog.setMessageHandler([this](const QString &, const QString &text) { messages << text; });
        dialog.setQuestionHandler([this](const QString &, const QString &text) {
            questions << text;
            return answer;
        });
    }

    // Rows count within the list of unpatched fixtures, so row 0 is the first unpatched one, not
    // the first of the project. The old selection is cleared first, since Select only adds to it.
    void selectRows(const QList<int> &rows)
    {
        QItemSelectionModel *selection = dialog.dmxList()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(dialog.dmxList()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void trigger(QAction *action) { action->trigger(); }
};

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data fills a table. The tests declare the Rig before the PatchDialogRun, so the dialog is
// destroyed first, while the rig's project still stands.
class TestPatchDialog : public QObject
{
    Q_OBJECT

private slots:
    // The undo stack is shared by all the tests, and many compare its count with an exact number,
    // so each test and each data row has to start from an empty one.
    void init() { clearUndoStack(); }
    // A failing QCOMPARE returns from the test at once, so clearing here, not at the end of a
    // test, is what keeps steps on one rig's fixtures from outliving it.
    void cleanup() { clearUndoStack(); }

    void universesAddedAndRemoved()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(1);
        PatchDialogRun run;
        QCOMPARE(run.dialog.universeList()->count(), 1);
        // With a single universe left, delete changes nothing: the count stays at 1.
        run.trigger(run.dialog.deleteAction());
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        run.trigger(run.dialog.addAction());
        run.trigger(run.dialog.addAction());
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QCOMPARE(run.dialog.universeList()->count(), 3);
        // Rows count from 0, so row 2 is universe 3: the universe just added becomes the selected
        // one.
        QCOMPARE(run.dialog.universeList()->currentRow(), 2);
        // Delete takes the last universe, whichever is selected.
        run.dialog.universeList()->setCurrentRow(0);
        // Arguments are channels, start address and universe, so this fixture covers 1 to 4 of
        // universe 3. With only the channel count, the fixture starts unpatched.
        CFixture *f = rig.dmx(4, 1, 3);
        run.trigger(run.dialog.deleteAction());
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QVERIFY(!f->isPatched());
        // Deleting the universe and unpatching its fixture form one step, so a single undo brings
        // back both.
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QCOMPARE(PatchTest::addressOf(f), QStringLiteral("3:1"));
    }

    void universe101IsRefused()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(100);
        PatchDialogRun run;
        QCOMPARE(run.dialog.universeList()->count(), 100);
        run.trigger(run.dialog.addAction());
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        QCOMPARE(run.messages.size(), 1);
        QVERIFY(run.messages.first().contains(QStringLiteral("100")));
    }

    void addressFormListsFreeAddresses()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(2);
        // Universe 2 is taken at 1 to 10 and 100 to 109. The three channels at 30 lie in universe
        // 1 and must not thin out the addresses offered for universe 2. The 16-channel fixture is
        // unpatched and so becomes row 0 of the list.
        rig.dmx(10, 1, 2);
        rig.dmx(10, 100, 2);
        rig.dmx(3, 30, 1);
        rig.dmx(16);
        PatchDialogRun run;
        QVERIFY(!run.dialog.patchButton()->isEnabled());
        QCOMPARE(run.dialog.addressCombo()->count(), 0);
        run.selectRows({0});
        QVERIFY(run.dialog.patchButton()->isEnabled());
        run.dialog.universeCombo()->setCurrentIndex(1);
        QList<int> expected;
        // A 16-channel fixture can start at 497 at the latest, where it covers 497 to 512.
        for (int j = 11; j <= 497; ++j) {
            // Before the second block, the last start is 84, covering 84 to 99; 85 would touch
            // 100. After it, starts resume at 110. That leaves 11 to 84 and 110 to 497, 462
            // addresses in all.
            if (j + 15 < 100 || j > 109)
                expected << j;
        }
        QList<int> listed;
        for (int i = 0; i < run.dialog.addressCombo()->count(); ++i)
            listed << run.dialog.addressCombo()->itemData(i).toInt();
        QCOMPARE(listed, expected);
    }

    void patchButtonPatchesAtTheChosenAddress()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(2);
        CFixture *a = rig.dmx(4);
        CFixture *b = rig.dmx(4);
        PatchDialogRun run;
        run.selectRows({0, 1});
        run.dialog.universeCombo()->setCurrentIndex(1);
        // Universe 2 is empty, so the combo lists every address from 1 and index 9 is address 10.
        // The first fixture takes 10 to 13 and the second follows at 14.
        run.dialog.addressCombo()->setCurrentIndex(9);
        QTest::mouseClick(run.dialog.patchButton(), Qt::LeftButton);
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("2:10"));
        QCOMPARE(PatchTest::addressOf(b), QStringLiteral("2:14"));
        QCOMPARE(undoStack()->count(), 1);
        // The list holds only unpatched fixtures, so it empties on patching and fills again on
        // undo.
        QCOMPARE(run.dialog.dmxList()->model()->rowCount(), 0);
        undoLast();
        QVERIFY(!a->isPatched() && !b->isPatched());
        QCOMPARE(run.dialog.dmxList()->model()->rowCount(), 2);
    }

    void automaticPatch_data()
    {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("list order") << false << QStringList{"1:1", "1:9", "1:17"};
        // Inverted starts from the end of the list: the third fixture gets 1 to 8, the second 9 to
        // 16, the first 17 to 24.
        QTest::newRow("inverted") << true << QStringList{"1:17", "1:9", "1:1"};
    }

    void automaticPatch()
    {
        QFETCH(bool, inverted);
        QFETCH(QStringList, addresses);
        Rig rig;
        QList<CFixture *> fixtures{rig.dmx(8), rig.dmx(8), rig.dmx(8)};
        const QStringList before = rig.state();
        PatchDialogRun run;
        if (inverted)
            QTest::mouseClick(run.dialog.invertedBox()->checkButton(), Qt::LeftButton);
        // Checked in both rows, so the row without a click also proves that the box starts
        // unticked.
        QCOMPARE(run.dialog.invertedBox()->isChecked(), inverted);
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        QStringList got;
        for (CFixture *f : fixtures)
            got << PatchTest::addressOf(f);
        QCOMPARE(got, addresses);
        QCOMPARE(undoStack()->count(), 1);
        QVERIFY(run.messages.isEmpty());
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void automaticPatchNamesWhatItLeaves()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(100);
        // Universes 1 to 99 full, 100 with room for one 300-channel fixture.
        for (int u = 1; u <= 99; ++u)
            rig.dmx(512, 1, u);
        // The order of creation matters: this one takes 1 to 300 of universe 100, and the 212
        // channels left are too few for the next 300. The 600-channel fixture would not fit even
        // an empty universe.
        CFixture *fits = rig.dmx(300);
        CFixture *noRoom = rig.dmx(300);
        noRoom->setName(QStringLiteral("Late"));
        CFixture *wide = rig.dmx(600);
        wide->setName(QStringLiteral("Wide"));
        PatchDialogRun run;
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        QCOMPARE(PatchTest::addressOf(fits), QStringLiteral("100:1"));
        QVERIFY(!noRoom->isPatched());
        QVERIFY(!wide->isPatched());
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        // Both reasons for leaving a fixture out, no room and too wide, share one message, which
        // names the fixtures and the 512 limit.
        QCOMPARE(run.messages.size(), 1);
        QVERIFY(run.messages.first().contains(QStringLiteral("Late")));
        QVERIFY(run.messages.first().contains(QStringLiteral("Wide")));
        QVERIFY(run.messages.first().contains(QStringLiteral("512")));
    }

    // Thousands of fixtures left over (a large add on a full show), or
    // fixtures whose names run to thousands of letters without a space: the
    // message that names them stays within the screen, its button in reach
    // of the mouse, and still says how many were left.
    void manyLeftOverFixturesFitTheScreen_data()
    {
        QTest::addColumn<int>("nameLength"); // 0: the fixtures' own short names
        QTest::addColumn<QString>("lead"); // written once before the repeated letter
        QTest::addColumn<QString>("letter"); // what the long names repeat
        const QString emoji = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units
        QTest::newRow("short names") << 0 << QString() << QString();
        QTest::newRow("names of 3000 letters") << 3000 << QString() << QStringLiteral("W");
        // The cut must not split a letter of two units, wherever it falls.
        QTest::newRow("names of 3000 emoji") << 3000 << QString() << emoji;
        // Emoji pairs start at an even offset after "F101" and at an odd one after "F101x". A cut
        // at unit 40 falls between pairs in the first case and inside one in the second, so the
        // two rows cover both parities.
        QTest::newRow("a letter, then 3000 emoji") << 3000 << QStringLiteral("x") << emoji;
    }

    void manyLeftOverFixturesFitTheScreen()
    {
        QFETCH(int, nameLength);
        QFETCH(QString, lead);
        QFETCH(QString, letter);
        Rig rig;
        rig.project->setNumberOfUniverses(100);
        for (int u = 1; u <= 100; ++u)
            rig.dmx(512, 1, u);
        // All 100 universes are full, so even one-channel fixtures find no place. Those given long
        // names run from F101 to F400, which the checks on the text rely on.
        for (int i = 0; i < 300; ++i) {
            CFixture *left = rig.dmx(1);
            if (nameLength > 0)
                left->setName(QStringLiteral("F%1").arg(101 + i) + lead + letter.repeated(nameLength));
        }
        PatchDialogRun run;
        // An empty handler makes the dialog show its real QMessageBox, whose size is what this
        // test measures.
        run.dialog.setMessageHandler({});
        QRect box;
        QRect screen;
        QRect button;
        QString text;
        // Set up before the click, because the click does not return until the modal box is
        // closed. Everything wanted from the box is copied into locals before OK is pressed.
        testsupport::NextModal::answer<QMessageBox>([&](QMessageBox *message) {
            box = message->frameGeometry();
            // The available geometry leaves out panels and docks, and frameGeometry above counts
            // the window's frame, so the comparison is stricter than contents against the full
            // screen.
            screen = message->screen()->availableGeometry();
            QAbstractButton *ok = message->button(QMessageBox::Ok);
            button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            text = message->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        // An empty text means that no box came up, so the geometry below would prove nothing.
        QVERIFY(!text.isEmpty());
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1x%2 at %3,%4 on a screen %5x%6")
                                                      .arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y())
                                                      .arg(screen.width()).arg(screen.height())));
        QVERIFY(screen.contains(button));
        QVERIFY(text.contains(QStringLiteral("F101")));
        // The first name is shown and the last is not: the list is cut short, and "more" stands
        // for the rest.
        QVERIFY(!text.contains(QStringLiteral("F400")));
        QVERIFY(text.contains(QStringLiteral("more")));
        // Each high surrogate must be followed directly by a low one. The ++i inside the check
        // steps over that low half, so a low surrogate met at the top of the loop has lost its
        // partner.
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate())
                QVERIFY2(i + 1 < text.size() && text.at(++i).isLowSurrogate(), qPrintable(QStringLiteral("half a letter at %1").arg(i)));
            else
                QVERIFY2(!text.at(i).isLowSurrogate(), qPrintable(QStringLiteral("half a letter at %1").arg(i)));
        }
    }

    void patchButtonStopsAtUniverse100()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(100);
        CFixture *a = rig.dmx(300);
        CFixture *b = rig.dmx(300);
        b->setName(QStringLiteral("Second"));
        PatchDialogRun run;
        run.selectRows({0, 1});
        // Index 99 is universe 100. The first fixture takes 1 to 300, and the second would need a
        // universe 101, so it stays unpatched and is named in the message.
        run.dialog.universeCombo()->setCurrentIndex(99);
        QCOMPARE(run.dialog.addressCombo()->itemData(0).toInt(), 1);
        QTest::mouseClick(run.dialog.patchButton(), Qt::LeftButton);
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("100:1"));
        QVERIFY(!b->isPatched());
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        QCOMPARE(run.messages.size(), 1);
        QVERIFY(run.messages.first().contains(QStringLiteral("Second")));
    }

    void lightUpForcesTheGridsFixturesOn()
    {
        Rig rig;
        CFixture *a = rig.dmx(4, 1, 1);
        PatchDialogRun run;
        // Cell 2 lies inside the fixture's channels 1 to 4, so a click on a channel other than its
        // first selects it too. Selecting alone forces nothing on; that takes the Light Up box.
        QTest::mouseClick(run.dialog.grid(), Qt::LeftButton, Qt::NoModifier, run.dialog.grid()->cellRect(2).center());
        QVERIFY(rig.project->getFixturesForcedOn().isEmpty());
        QTest::mouseClick(run.dialog.lightUpBox()->checkButton(), Qt::LeftButton);
        QCOMPARE(rig.project->getFixturesForcedOn(), a->getBeams());
        // Closing the dialog has to release the forced fixtures, or they would stay lit with no
        // box left to untick.
        run.dialog.reject();
        QVERIFY(rig.project->getFixturesForcedOn().isEmpty());
    }

    void nothingToPlaceMakesNoStep()
    {
        Rig rig;
        // One channel more than a universe holds. The message still comes, but an undo step that
        // changes nothing must not.
        rig.dmx(513);
        PatchDialogRun run;
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(run.messages.size(), 1);
    }

    void dropOnTheGridPatchesAndMoves()
    {
        Rig rig;
        CFixture *a = rig.dmx(4);
        CFixture *b = rig.dmx(4, 200, 1);
        PatchDialogRun run;
        run.selectRows({0});
        // A valid drop from the list, as the grid reports it.
        emit run.dialog.grid()->fixtureMoved({a}, 10, 0);
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("1:10"));
        // For an unpatched fixture the number was the address itself; for patched ones it is a
        // distance. So 10 becomes 15 and 200 becomes 205, both in one step.
        emit run.dialog.grid()->fixtureMoved({a, b}, 5, 0);
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("1:15"));
        QCOMPARE(PatchTest::addressOf(b), QStringLiteral("1:205"));
        QCOMPARE(undoStack()->count(), 2);
        // A move past the universe's end is refused with a message.
        emit run.dialog.grid()->fixtureMoved({b}, 400, 0);
        // 205 + 400 is 605, past 512, so the fixture stays put and no step is added.
        QCOMPARE(PatchTest::addressOf(b), QStringLiteral("1:205"));
        QCOMPARE(run.messages.size(), 1);
        QCOMPARE(undoStack()->count(), 2);
        undoLast();
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("1:10"));
        QCOMPARE(PatchTest::addressOf(b), QStringLiteral("1:200"));
        undoLast();
        QVERIFY(!a->isPatched());
    }

    void unpatchMenu()
    {
        Rig rig;
        PatchDialogRun run;
        // The actions get their enabled state from this call, so it is repeated after the patch
        // changes.
        run.dialog.updateContextActions();
        QVERIFY(!run.dialog.unpatchAllAction()->isEnabled());
        QVERIFY(!run.dialog.unpatchAction()->isEnabled());
        CFixture *a = rig.dmx(4, 1, 1);
        CFixture *b = rig.dmx(4, 9, 1);
        // These fixtures were patched through the rig, not the dialog, so the view is refreshed by
        // hand.
        run.dialog.OnUpdateView();
        run.dialog.updateContextActions();
        QVERIFY(run.dialog.unpatchAllAction()->isEnabled());
        run.answer = 1;
        run.dialog.OnMenuControlPatch(run.dialog.unpatchAllAction());
        QVERIFY(a->isPatched());
        run.answer = 0;
        run.dialog.OnMenuControlPatch(run.dialog.unpatchAllAction());
        QVERIFY(!a->isPatched() && !b->isPatched());
        QCOMPARE(run.questions.size(), 2);
        // Both calls asked, but only the one answered with 0 made a step, and that step covers
        // both fixtures.
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
        QVERIFY(a->isPatched() && b->isPatched());
    }

    void cancelKeepsThePatch()
    {
        Rig rig;
        CFixture *a = rig.dmx(4);
        PatchDialogRun run;
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        // The button has already patched the fixture, so reject only closes the dialog: the patch
        // and its undo step remain.
        run.dialog.reject();
        QVERIFY(a->isPatched());
        QCOMPARE(undoStack()->count(), 1);
    }

    void tabsShowTheirLists_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("rows");
        QTest::newRow("DALI buses") << int(QDialogPatch::DaliTab) << 2;
        QTest::newRow("LED-pixel buses") << int(QDialogPatch::LedPixelTab) << 3;
    }

    void tabsShowTheirLists()
    {
        QFETCH(int, tab);
        QFETCH(int, rows);
        Rig rig;
        rig.project->setDaliBusCount(2);
        rig.project->setLedPixelBusCount(3);
        rig.dali(0, 1);
        rig.ledPixel(0);
        PatchDialogRun run;
        run.dialog.tabBar()->setCurrentIndex(tab);
        QCOMPARE(run.dialog.universeList()->count(), rows);
        QControlUnpatchFixtureList *list =
            tab == QDialogPatch::DaliTab ? run.dialog.daliList() : run.dialog.pixelList();
        QCOMPARE(list->model()->rowCount(), 1);
        // The dialog is never shown here, so isVisible would be false on every tab; isVisibleTo
        // tells whether the button would appear with it.
        QCOMPARE(run.dialog.autoPatchButton()->isVisibleTo(&run.dialog), tab != QDialogPatch::LedPixelTab);
        run.trigger(run.dialog.addAction());
        QCOMPARE(run.dialog.universeList()->count(), rows + 1);
        run.trigger(run.dialog.deleteAction());
        QCOMPARE(run.dialog.universeList()->count(), rows);
        // Adding and deleting a bus are a step each, so the count is 2 although the list is back
        // at its old length.
        QCOMPARE(undoStack()->count(), 2);
    }

    // The undo and redo keys work in the open dialog, wherever its focus
    // is: the patch goes back and comes again, and the lists follow.
    void undoKeysInTheDialog_data()
    {
        QTest::addColumn<int>("focus"); // 0 the grid, 1 the universe list, 2 the Automatic Patch button
        QTest::newRow("grid") << 0;
        QTest::newRow("universe list") << 1;
        QTest::newRow("button") << 2;
    }

    void undoKeysInTheDialog()
    {
        QFETCH(int, focus);
        Rig rig;
        QList<CFixture *> fixtures{rig.dmx(8), rig.dmx(8)};
        PatchDialogRun run;
        run.dialog.show();
        // Keys and focus need an active window, so the test waits for that before it clicks or
        // types.
        QApplication::setActiveWindow(&run.dialog);
        QVERIFY(QTest::qWaitForWindowActive(&run.dialog));
        QTest::mouseClick(run.dialog.autoPatchButton(), Qt::LeftButton);
        QCOMPARE(PatchTest::addressOf(fixtures.last()), QStringLiteral("1:9"));
        QCOMPARE(run.dialog.dmxList()->model()->rowCount(), 0);
        QWidget *target = focus == 0 ? static_cast<QWidget *>(run.dialog.grid())
                          : focus == 1 ? static_cast<QWidget *>(run.dialog.universeList())
                                       : static_cast<QWidget *>(run.dialog.autoPatchButton());
        target->setFocus();
        // The focus may arrive only after events have run, so this waits for it instead of
        // checking once.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keySequence(target, QKeySequence::Undo);
        QVERIFY(!fixtures.first()->isPatched() && !fixtures.last()->isPatched());
        QCOMPARE(run.dialog.dmxList()->model()->rowCount(), 2);
        // Redo goes to whatever holds the focus now, as a user's key press would, so the test does
        // not assume that undo left it on the target.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Redo);
        QCOMPARE(PatchTest::addressOf(fixtures.last()), QStringLiteral("1:9"));
        QCOMPARE(run.dialog.dmxList()->model()->rowCount(), 0);
        run.dialog.reject();
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPatchDialog)
#include "tst_patchdialog.moc"
