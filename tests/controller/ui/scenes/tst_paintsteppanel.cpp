/*
 * Drives the paint step panel and its DMX levels window inside a real main window with the demo
 * project. Each test starts from a fresh window, after which openSequence adds a scene with a
 * recorded DMX rack and points a new panel at the block of that rack. Edits go in through the
 * panel's actions, its colour slots or the levels window. Results are read back from the rack and
 * from the undo stack, whose index before and after an edit tells how many undo steps it made.
 * Steps are looked up by index again after an edit, so no check depends on a step object that a
 * command has replaced.
 */
#include "ScenesTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CFixtureBeam.h"
#include "CSceneParams.h"
#include "CStepRecorded.h"
#include "EditBlockCommand.h"
#include "ModifyStepCommand.h"
#include "QKvlIntEdit.h"
#include "QControlLevelsGrid.h"
#include "QDmxStepsWidget.h"
#include "QWidgetLevels.h"
#include "EditTLSceneCommand.h"
#include "QKvlComboBox.h"
#include "QImageButton.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

class tst_paintsteppanel : public QObject
{
    Q_OBJECT

    scenestest::SceneWindow sw;
    // Not owned here: cleanup only drops the pointer, and rack() follows it unchecked, so a test
    // has to call openSequence first.
    CSceneArchi *sequence = nullptr;
    // Made by openSequence and deleted by cleanup while the main window still exists.
    QPaintStepPanel *panel = nullptr;
    // Texts the panel reported since openSequence; the first argument of the handler is ignored.
    QStringList messages;

    // Null when the recorded rack is of another class, which openSequence checks once for the
    // tests.
    CBlockRackWithSteps *rack() const { return dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack()); }
    void openSequence()
    {
        // The combo entry has to be chosen before the click, because the plus button makes a scene
        // of the chosen kind and the tests need the kind with a recorded DMX rack.
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        sequence = sw.view->currentScene();
        QVERIFY(sequence && rack());
        panel = new QPaintStepPanel(sw.w.window->placeOf(QTrovaPro2MainWindow::PropertiesView));
        messages.clear();
        // Installed before the block is set, so messages from then on are counted as well.
        panel->setMessageHandler([this](const QString &, const QString &text) { messages.append(text); });
        panel->setBlock(rack()->block());
        panel->resize(320, 300);
        panel->show();
    }
    // Addresses an action by its place in the panel's action group, so a new order of the group
    // changes what the tests trigger.
    QAction *action(int index) const { return panel->actions()->actions().at(index); }
    // Fetch the step anew after a command or an undo, since either may put another object at this
    // index.
    CStepRecorded *recordedStep(int index) const { return dynamic_cast<CStepRecorded *>(rack()->step(index)); }
    // The step's recorded universes and bytes, to compare states.
    static QByteArray stepState(const CStepRecorded *step)
    {
        // A config of {0, 1} gives "0:1:" followed by the bytes of both buffers, so a change in
        // the recorded universes shows even when the levels agree.
        QByteArray state;
        for (int u : step->config())
            state += QByteArray::number(u) + ':';
        for (int b = 0; b < step->bufferCount(); ++b)
            state += step->buffer(b);
        return state;
    }

private slots:
    void init() { QVERIFY(sw.setUp()); }
    void cleanup()
    {
        // The panel goes before tearDown takes the window and project away. Deleting null is
        // harmless, so this also works for a test that never made a panel.
        delete panel;
        panel = nullptr;
        sequence = nullptr;
        sw.tearDown();
    }

    // The tool bar runs the table's operations, and none on a locked scene.
    void toolBar()
    {
        openSequence();
        QCOMPARE(panel->block(), rack()->block());
        // A new sequence has no step, so triggering action 0 twice gives two.
        action(0)->trigger();
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        // With row 1 selected, actions 2 and 3 together add one step (2 to 3); action 4 then
        // removes the selected row 0 (3 to 2).
        panel->table()->selectRows({1});
        action(2)->trigger();
        action(3)->trigger();
        QCOMPARE(rack()->stepCount(), 3);
        panel->table()->selectRows({0});
        action(4)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        // Reads all parameters and changes only the lock, so the command alters nothing else. The
        // check after it holds whether the panel disables the action or ignores its trigger.
        CSceneParams locked = CSceneParams::read(sequence);
        locked.locked = true;
        pushUndoCommand(new EditTLSceneCommand(sequence, locked));
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        scenestest::screenshot(panel, QStringLiteral("paintsteppanel"));
    }

    // A block of other content leaves the panel as it was; null clears it.
    void blocks()
    {
        openSequence();
        CTimeLineBlockArchi *demoBlock = scenestest::Demo{sw.demo, TrovaPro2DemoProject::demoScene(sw.demo)}.block(0);
        QVERIFY(demoBlock);
        panel->setBlock(demoBlock);
        // Compared with the rack's own block rather than tested for non-null: a refused block must
        // neither replace the current one nor clear it.
        QCOMPARE(panel->block(), rack()->block());
        panel->setBlock(nullptr);
        QVERIFY(!panel->block());
    }

    void painting_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("stepSelected");
        QTest::addColumn<int>("pushed");
        QTest::addColumn<int>("messageCount");
        QTest::newRow("picker, no step") << true << false << 0 << 1;
        QTest::newRow("picker always pushes") << true << true << 1 << 0;
        QTest::newRow("brush, no step") << false << false << 0 << 1;
        QTest::newRow("brush changing nothing pushes nothing") << false << true << 0 << 0;
    }
    // Painting needs a selected step; the picker always makes one undo
    // step, brushing only when a colour changed.
    void painting()
    {
        QFETCH(bool, picker);
        QFETCH(bool, stepSelected);
        QFETCH(int, pushed);
        QFETCH(int, messageCount);
        openSequence();
        action(0)->trigger();
        // Rows with a selected step rely on action 0 leaving its new step selected; the others
        // clear the selection here.
        if (!stepSelected)
            panel->table()->selectRows({});
        // Taken after the step was added, so that only a command pushed by the painting itself
        // counts.
        const int steps = undoStack()->index();
        const QKvlColor red(QColor(Qt::red));
        if (picker) {
            panel->onPickerColorChanged(red);
        } else {
            CFixture *fixture = sw.demo->getFixtures()->at(0);
            panel->onBeamsBrushed({fixture->getBeam(0)}, red);
        }
        QCOMPARE(undoStack()->index(), steps + pushed);
        QCOMPARE(messages.size(), messageCount);
    }

    // The DMX levels window opens for a DMX rack only, once, over the main
    // window, on the current step; its Close button ends it.
    void dmxLevelsWindow()
    {
        openSequence();
        action(0)->trigger();
        panel->openDmxStepsEditor();
        QDmxStepsWidget *window = panel->dmxStepsWidget();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), static_cast<QWidget *>(sw.w.window));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->rack(), rack());
        QVERIFY(window->levels()->isEditable());
        QCOMPARE(window->levels()->universeField()->maximum(), CShow::getNumberOfUniverses());
        // A second call must reuse the open window, hence the same pointer.
        panel->openDmxStepsEditor();
        QCOMPARE(panel->dmxStepsWidget(), window);
        scenestest::screenshot(window, QStringLiteral("dmxlevelswindow"));
        // The panel forgets the window as soon as Close is clicked, but the object may die later
        // in the event loop. QTRY_VERIFY keeps that loop running until the QPointer turns null.
        QPointer<QDmxStepsWidget> watched(window);
        window->buttonBox()->button(QDialogButtonBox::Close)->click();
        QVERIFY(!panel->dmxStepsWidget());
        QTRY_VERIFY(watched.isNull());
        // A paint rack has no DMX levels.
        CTimeLineBlockArchi *demoBlock = scenestest::Demo{sw.demo, TrovaPro2DemoProject::demoScene(sw.demo)}.block(0);
        auto *paintRack = dynamic_cast<CBlockRackWithSteps *>(demoBlock->rack());
        // Runs only if the demo block really holds a step rack of type 7; with other content this
        // part is passed over.
        if (paintRack && paintRack->rackType() == 7) {
            panel->setBlock(demoBlock);
            panel->openDmxStepsEditor();
            QVERIFY(!panel->dmxStepsWidget());
        }
    }

    // The open window follows the step that plays.
    void dmxLevelsFollowPlayback()
    {
        openSequence();
        action(0)->trigger();
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 2);
        panel->openDmxStepsEditor();
        QDmxStepsWidget *window = panel->dmxStepsWidget();
        QVERIFY(window);
        QCOMPARE(window->stepIndex(), rack()->currentStepIndex());
        {
            // Each lock has its own scope, so it is released before onTimerUpdate is called.
            QTimerLocker lock(QStringLiteral("paint step panel test"));
            rack()->setCurrentTime(KVLTime(0));
        }
        // Called directly instead of waiting for a timer, so the window is checked after exactly
        // one update.
        panel->onTimerUpdate();
        QCOMPARE(window->stepIndex(), 0);
        // Two ticks past the end of step 0: if that step lasted 25 ticks, time 27 would fall in
        // step 1, which has to be long enough to hold it.
        const int second = int(rack()->step(0)->getDuration().toTicks()) + 2;
        {
            QTimerLocker lock(QStringLiteral("paint step panel test"));
            rack()->setCurrentTime(KVLTime(second));
        }
        // Checks the rack before the window is refreshed, so a failure here points to the rack and
        // not to the window.
        QCOMPARE(rack()->currentStepIndex(), 1);
        panel->onTimerUpdate();
        QCOMPARE(window->stepIndex(), 1);
        QCOMPARE(window->currentStep(), rack()->step(1));
        // Another block hands the window nothing of the old rack.
        panel->setBlock(nullptr);
        QVERIFY(!window->rack());
        QVERIFY(!window->currentStep());
    }

    // Editing a level is one undo step whose undo gives the step back
    // exactly: a new universe joins the step keeping the others; beams the
    // block lacks join it in the same step ("Edit step"); the same value or
    // a universe the show lacks pushes nothing.
    void dmxLevelEdits_data()
    {
        // Universes count from 1. dropBeams matters only for a patched address, and text is
        // compared only when something is pushed.
        QTest::addColumn<int>("universe");
        QTest::addColumn<bool>("patched");
        QTest::addColumn<bool>("dropBeams");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pushed");
        QTest::addColumn<QString>("text");
        QTest::newRow("patched, beams in the block") << 1 << true << false << 200 << 1 << "Modify step parameters";
        QTest::newRow("patched, beams not in the block") << 1 << true << true << 200 << 1 << "Edit step";
        QTest::newRow("unpatched address") << 1 << false << false << 90 << 1 << "Modify step parameters";
        QTest::newRow("universe not recorded yet") << 2 << false << false << 33 << 1 << "Modify step parameters";
        QTest::newRow("same value") << 1 << false << false << 0 << 0 << "";
    }
    void dmxLevelEdits()
    {
        QFETCH(int, universe);
        QFETCH(bool, patched);
        QFETCH(bool, dropBeams);
        QFETCH(int, value);
        QFETCH(int, pushed);
        QFETCH(QString, text);
        // Two universes, so that the row for universe 2 names one the show has.
        sw.demo->setNumberOfUniverses(2);
        openSequence();
        action(0)->trigger();
        QCOMPARE(rack()->stepCount(), 1);
        CFixture *fixture = sw.demo->getFixtures()->at(0);
        // Addresses count from 1. The tests take 500 as unpatched; it also differs from 511, whose
        // level must survive the edit.
        const int address = patched ? int(fixture->getAddress()->getAddress()) : 500;
        // Universe 1 holds a level already, which a new universe keeps.
        {
            // setConfig counts universes from 0 and setChannelValue from 1, so {0} and universe 1
            // mean the same one. The test never deletes this copy but leaves it to the command.
            auto *first = new CStepRecorded(*recordedStep(0));
            first->setConfig({0});
            first->setChannelValue(1, 511, 77);
            pushUndoCommand(new ModifyStepCommand(rack(), recordedStep(0), first, 0));
        }
        CTimeLineBlockArchi *block = rack()->block();
        if (patched) {
            // The block holds the fixture's beams, or none of them.
            CTimeLineBlockParams before;
            block->readParams(before);
            // The command needs both states, so the selection is changed in a copy and the one
            // read stays as it was.
            CTimeLineBlockParams after = before;
            for (CFixtureBeam *beam : fixture->getBeams()) {
                // Beams already in the block are not added a second time.
                if (dropBeams)
                    after.selection.removeBeam(beam);
                else if (!after.selection.contains(beam))
                    after.selection.addBeam(beam, 0);
            }
            pushUndoCommand(new EditBlockCommand(block, before, after));
        }
        panel->openDmxStepsEditor();
        QDmxStepsWidget *window = panel->dmxStepsWidget();
        QVERIFY(window);
        window->levels()->setUniverse(universe);
        QCOMPARE(window->universe(), universe);
        // Both states are taken after the setup commands, so a single undo has to lead back
        // exactly to this point.
        const QByteArray before = stepState(recordedStep(0));
        CTimeLineBlockParams paramsBefore;
        block->readParams(paramsBefore);
        const int steps = undoStack()->index();
        // The window counts addresses from 0, so address 500 is passed as 499; levelBuffer is
        // indexed the same way.
        window->onDmxValueChanged(address - 1, value);
        QCOMPARE(undoStack()->index(), steps + pushed);
        // With nothing pushed, an undo would take back a setup command instead.
        if (!pushed)
            return;
        QCOMPARE(undoStack()->undoText(), text);
        CStepRecorded *edited = recordedStep(0);
        QCOMPARE(int(edited->channelValue(universe, address)), value);
        QCOMPARE(int(edited->channelValue(1, 511)), 77);
        // The config counts from 0: an edit in universe 2 has to show up as 1.
        QVERIFY(edited->config().contains(universe - 1));
        QCOMPARE(quint8(window->levelBuffer().at(address - 1)), quint8(value));
        CTimeLineBlockParams paramsAfter;
        block->readParams(paramsAfter);
        // In the dropBeams row the edit itself has to bring the beams back; otherwise they were
        // there before.
        if (patched) {
            for (CFixtureBeam *beam : fixture->getBeams())
                QVERIFY(paramsAfter.selection.contains(beam));
        }
        undoLast();
        QCOMPARE(stepState(recordedStep(0)), before);
        CTimeLineBlockParams paramsUndone;
        // One undo must restore the step and the block's beams together, and the open window has
        // to show the old level again.
        block->readParams(paramsUndone);
        QCOMPARE(paramsUndone.selection.getBeams(), paramsBefore.selection.getBeams());
        QCOMPARE(quint8(window->levelBuffer().at(address - 1)), quint8(0));
    }

    // The grid edits the step as a user does: a typed value, then "Reset
    // value"; a universe the show lacks is not offered.
    void dmxLevelsByHand()
    {
        openSequence();
        action(0)->trigger();
        panel->openDmxStepsEditor();
        QDmxStepsWidget *window = panel->dmxStepsWidget();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        // A number past the last universe is clamped: in a show with 1 universe, asking for 6
        // gives 1.
        window->levels()->setUniverse(CShow::getNumberOfUniverses() + 5);
        QCOMPARE(window->universe(), CShow::getNumberOfUniverses());
        window->levels()->setUniverse(1);
        QControlLevelsGrid *grid = window->levels()->grid();
        // Cells count from 0, so cell 9 is address 10.
        const QPoint ten = grid->cellRect(9).center();
        const int steps = undoStack()->index();
        // The double click opens the cell's editor; the level is committed by Return as one undo
        // step.
        QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, ten);
        QVERIFY(grid->editor()->isVisible());
        QTest::keyClicks(grid->editor(), QStringLiteral("150"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(int(recordedStep(0)->channelValue(1, 10)), 150);
        QCOMPARE(grid->value(9), 150);
        window->levels()->displayCombo()->setCurrentIndex(0);
        scenestest::screenshot(window, QStringLiteral("dmxlevelswindow-edited"));
        // Queued before the event is sent, because the menu is expected to block inside sendEvent;
        // the timer then fires while the menu is open.
        QTimer::singleShot(0, this, [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                // Found by object name, so the shown text does not matter. The menu is closed even
                // if the action is missing, so that sendEvent can return.
                if (auto *reset = menu->findChild<QAction *>(QStringLiteral("ResetValueAction")))
                    reset->trigger();
                menu->close();
            }
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, ten, grid->mapToGlobal(ten));
        QApplication::sendEvent(grid, &menuEvent);
        // The reset is an undo step of its own, next to the one for the typed value.
        QCOMPARE(undoStack()->index(), steps + 2);
        QCOMPARE(int(recordedStep(0)->channelValue(1, 10)), 0);
        QCOMPARE(grid->value(9), 0);
    }
};

QTEST_MAIN(tst_paintsteppanel)
#include "tst_paintsteppanel.moc"
