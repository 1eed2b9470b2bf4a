#include "ScenesTestSupport.h"

#include "AddStepCommand.h"
#include "CBlockRackWithSteps.h"
#include "CStepRecorded.h"
#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QSliderCustom.h"

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <malloc.h>

class tst_faderview : public QObject
{
    Q_OBJECT

    scenestest::SceneWindow sw;
    CSceneArchi *sequence = nullptr;

    CBlockRackWithSteps *rack() const
    {
        return sequence ? dynamic_cast<CBlockRackWithSteps *>(sequence->recordedDmxRack()) : nullptr;
    }
    quint8 recorded(int step, int universe, int address) const
    {
        auto *recordedStep = dynamic_cast<CStepRecorded *>(rack()->step(step));
        return recordedStep ? recordedStep->channelValue(universe, address) : 0;
    }
    // A DMX step sequence made with the plus button, shown with all the
    // faders of universe 1.
    void openSequence()
    {
        sw.view->kindCombo()->setCurrentIndex(1);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        sequence = sw.view->currentScene();
        QVERIFY(sequence && sequence->kind() == 3);
        QVERIFY(rack());
        // A new sequence has no step yet: the first one, as the step table adds it.
        pushUndoCommand(new AddStepCommand(rack(), new CStepRecorded, -1, sw.faders()));
        QCOMPARE(rack()->stepCount(), 1);
        QCOMPARE(sw.faders()->scene(), static_cast<CScene *>(sequence));
        sw.w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(sw.w.window));
        QTest::mouseClick(sw.faders()->allFadersSwitch(), Qt::LeftButton);
        QCOMPARE(sw.faders()->faderMode(), 0);
        QVERIFY(sw.faders()->universeChooser()->isVisible());
        QVERIFY(!sw.faders()->board()->faders().isEmpty());
    }
    // The visible fader of an address of universe 1 (the board scrolled to it).
    QFader *fader(int address)
    {
        QFaderBoardWidget *board = sw.faders()->board();
        if (!board->faderAt(address - 1))
            board->scrollBar()->setValue(address - 1);
        return board->faderAt(address - 1);
    }
    // A drag of the slider's handle, as the mouse gives it: press, moves,
    // release.
    void drag(QFader *f, const QList<int> &positions)
    {
        f->slider()->setSliderDown(true);
        for (int position : positions)
            f->slider()->setSliderPosition(position);
        f->slider()->setSliderDown(false);
    }

private slots:
    void init() { QVERIFY(sw.setUp()); }
    void cleanup()
    {
        mallopt(M_PERTURB, 0);
        sequence = nullptr;
        sw.tearDown();
    }

    // Patched addresses have live faders, unpatched ones are disabled at 0.
    void universeLayout()
    {
        openSequence();
        QFaderBoardWidget *board = sw.faders()->board();
        QCOMPARE(board->faderCount(), 512);
        QFader *first = fader(1);
        QVERIFY(first && first->channel());
        QVERIFY(first->isEnabled());
        QFader *free = fader(512);
        QVERIFY(free);
        QVERIFY(!free->channel());
        QVERIFY(!free->isEnabled());
        QCOMPARE(free->value(), 0.0f);
    }

    void drags_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("expected");
        QTest::newRow("one move") << QList<int>{120} << 120;
        QTest::newRow("long drag") << QList<int>{10, 40, 90, 200, 255, 180} << 180;
    }
    // While the handle is held only live writes happen; the release is one
    // undo step, and undo gives back the step exactly.
    void drags()
    {
        QFETCH(QList<int>, positions);
        QFETCH(int, expected);
        openSequence();
        QFader *f = fader(1);
        QVERIFY(f && f->channel());
        const int steps = undoStack()->count();
        auto *before = new CStepRecorded(*dynamic_cast<CStepRecorded *>(rack()->step(0)));
        std::unique_ptr<CStepRecorded> keep(before);
        f->slider()->setSliderDown(true);
        for (int position : positions) {
            f->slider()->setSliderPosition(position);
            QCOMPARE(undoStack()->count(), steps);
            // The value that lies in a preset is in the step already.
            if (f->currentPreset())
                QCOMPARE(int(recorded(0, 1, 1)), position);
        }
        f->slider()->setSliderDown(false);
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(int(recorded(0, 1, 1)), expected);
        QVERIFY(!sw.faders()->board()->isGestureOpen());
        undoLast();
        auto *after = dynamic_cast<CStepRecorded *>(rack()->step(0));
        QCOMPARE(after->config(), before->config());
        for (int b = 0; b < before->bufferCount(); ++b)
            QCOMPARE(after->buffer(b), before->buffer(b));
        redoLast();
        QCOMPARE(int(recorded(0, 1, 1)), expected);
    }

    // Typing a value in the number field commits it once.
    void typedValue()
    {
        openSequence();
        QFader *f = fader(2);
        QVERIFY(f && f->channel());
        const int steps = undoStack()->index();
        f->numberField()->setFocus();
        f->numberField()->selectAll();
        QTest::keyClicks(f->numberField(), QStringLiteral("77"));
        QTest::keyClick(f->numberField(), Qt::Key_Return);
        QCOMPARE(int(recorded(0, 1, 2)), 77);
        // One undo step, and the gesture is closed.
        QCOMPARE(undoStack()->index(), steps + 1);
        QVERIFY(!sw.faders()->board()->isGestureOpen());
        undoLast();
        QCOMPARE(int(recorded(0, 1, 2)), 0);
    }

    // A gesture begun on a step that an undo then took out of the rack is
    // dropped: the next change starts afresh and is one sound undo step.
    void gestureAfterUndo()
    {
        openSequence();
        drag(fader(1), {100});
        QCOMPARE(int(recorded(0, 1, 1)), 100);
        // A click in a number field opens a gesture on the current step...
        QTest::mouseClick(fader(2)->numberField(), Qt::LeftButton);
        QVERIFY(sw.faders()->board()->isGestureOpen());
        // ...which the undo of the drag then replaces.
        undoLast();
        QCOMPARE(int(recorded(0, 1, 1)), 0);
        const int steps = undoStack()->index();
        drag(fader(3), {50});
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(int(recorded(0, 1, 3)), 50);
        QCOMPARE(int(recorded(0, 1, 1)), 0);
        undoLast();
        QCOMPARE(int(recorded(0, 1, 3)), 0);
    }

    // The sequence edited with the faders plays the same DMX after a save
    // and a reload.
    void sameOutputAfterReload()
    {
        openSequence();
        sw.table()->applySceneName(sequence, QStringLiteral("Faders"));
        drag(fader(1), {30, 60, 255});
        drag(fader(3), {128});
        QCOMPARE(int(recorded(0, 1, 1)), 255);
        const QByteArray played = scenestest::dmxOfScene(sw.demo, QStringLiteral("Faders"), 3);
        QCOMPARE(quint8(played.at(0)), quint8(255));
        const QString file = sw.w.path(QStringLiteral("faders.arc2"));
        QVERIFY(sw.w.window->saveFile(file));
        QVERIFY(sw.w.window->openFile(file, false));
        auto *project = sw.w.project();
        QVERIFY(project);
        QCOMPARE(scenestest::dmxOfScene(project, QStringLiteral("Faders"), 3), played);
    }

    // "Make timeline" turns the sequence into a timeline scene of the same
    // name at the same place in the zone, in one undo step, which plays the
    // same DMX, also after a save and a reload; its undo gives the sequence
    // back.
    void makeTimelineKeepsTheOutput_data()
    {
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("first step") << QList<int>{3};
        QTest::newRow("second step") << QList<int>{30};
        QTest::newRow("both") << QList<int>{3, 30};
    }
    void makeTimelineKeepsTheOutput()
    {
        QFETCH(QList<int>, ticks);
        openSequence();
        sw.table()->applySceneName(sequence, QStringLiteral("Steps"));
        drag(fader(1), {255});
        drag(fader(3), {128});
        {
            auto *second = new CStepRecorded(*dynamic_cast<CStepRecorded *>(rack()->step(0)));
            second->setChannelValue(1, 1, 40);
            second->setChannelValue(1, 3, 220);
            pushUndoCommand(new AddStepCommand(rack(), second, -1, sw.faders()));
        }
        QCOMPARE(rack()->stepCount(), 2);
        // Another scene after it, so that its place shows.
        sw.view->kindCombo()->setCurrentIndex(0);
        QTest::mouseClick(sw.view->plusButton(), Qt::LeftButton);
        CArea *zone = sw.zone();
        const int place = zone->getScenes().indexOf(sequence);
        QVERIFY(place >= 0 && place < zone->getScenes().size() - 1);
        const QString names = scenestest::zoneNames(zone);
        QList<QByteArray> played;
        for (int n : ticks)
            played << scenestest::dmxOfScene(sw.demo, QStringLiteral("Steps"), n);
        QVERIFY(played.first().count('\0') < played.first().size());

        const int steps = undoStack()->index();
        // The scene list's context menu on the sequence's row.
        const QPoint row = sw.table()->visualRect(sw.model()->index(place, 2)).center();
        QStringList entries;
        scenestest::chooseInPopup(QStringLiteral("Make timeline"), &entries);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, row, sw.table()->viewport()->mapToGlobal(row));
        QApplication::sendEvent(sw.table()->viewport(), &menuEvent);
        QVERIFY2(entries.contains(QStringLiteral("Make timeline")), qPrintable(entries.join(QLatin1Char(','))));
        QCOMPARE(undoStack()->index(), steps + 1);
        QCOMPARE(undoStack()->undoText(), QStringLiteral("Duplicate scenes"));
        auto *converted = dynamic_cast<CSceneArchi *>(zone->getScenes().value(place));
        QVERIFY(converted && converted != sequence);
        QCOMPARE(converted->kind(), quint32(0));
        QCOMPARE(converted->getName(), QStringLiteral("Steps"));
        QCOMPARE(scenestest::zoneNames(zone), names);
        QCOMPARE(sw.view->currentScene(), converted);
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(scenestest::dmxOfScene(sw.demo, QStringLiteral("Steps"), ticks.at(i)), played.at(i));

        undoLast();
        QCOMPARE(zone->getScenes().value(place), static_cast<CScene *>(sequence));
        QCOMPARE(sequence->kind(), quint32(3));
        QCOMPARE(scenestest::zoneNames(zone), names);
        QCOMPARE(rack()->stepCount(), 2);
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(scenestest::dmxOfScene(sw.demo, QStringLiteral("Steps"), ticks.at(i)), played.at(i));
        redoLast();
        QCOMPARE(zone->getScenes().value(place), static_cast<CScene *>(converted));

        // Saving empties the undo history; the file keeps the timeline scene.
        const QString file = sw.w.path(QStringLiteral("maketimeline.arc2"));
        QVERIFY(sw.w.window->saveFile(file));
        QVERIFY(sw.w.window->openFile(file, false));
        auto *project = sw.w.project();
        QVERIFY(project);
        const int index = project->findScene(QStringLiteral("Steps"), false);
        auto *reloaded = dynamic_cast<CSceneArchi *>(project->GetScene(index));
        QVERIFY(reloaded);
        QCOMPARE(reloaded->kind(), quint32(0));
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(scenestest::dmxOfScene(project, QStringLiteral("Steps"), ticks.at(i)), played.at(i));
    }

    // The faders show for a DMX step sequence only.
    void shownForStepSequences()
    {
        openSequence();
        QVERIFY(sw.faders()->isVisible());
        sw.view->setCurrentScene(TrovaPro2DemoProject::demoScene(sw.demo));
        QVERIFY(!sw.faders()->isVisible());
        QVERIFY(!sw.faders()->scene());
        sw.view->setCurrentScene(sequence);
        QVERIFY(sw.faders()->isVisible());
        QCOMPARE(sw.faders()->scene(), static_cast<CScene *>(sequence));
    }

    // The engine refresh reaches the faders only while they show; a hidden
    // fader view gets nothing queued.
    void refreshOnlyWhileShown()
    {
        QSignalSpy refreshes(sw.faders(), &QFaderView::periodicUpdate);
        sw.view->setCurrentScene(TrovaPro2DemoProject::demoScene(sw.demo));
        QVERIFY(!sw.faders()->isVisible());
        emit sw.w.window->periodicUpdate();
        QCoreApplication::sendPostedEvents(sw.faders(), QEvent::MetaCall);
        QCOMPARE(refreshes.count(), 0);
        openSequence();
        QVERIFY(sw.faders()->isVisible());
        emit sw.w.window->periodicUpdate();
        QCOMPARE(refreshes.count(), 0); // queued: after the window's refresh
        QCoreApplication::sendPostedEvents(sw.faders(), QEvent::MetaCall);
        QCOMPARE(refreshes.count(), 1);
    }

    // A new project or one opened lets go of the sequence shown: the
    // engine refresh queued before (or any later one) finds no scene of
    // the project that went.
    void refreshAfterTheProjectWent_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("new") << false;
        QTest::newRow("opened") << true;
    }
    void refreshAfterTheProjectWent()
    {
        QFETCH(bool, open);
        // Freed memory is overwritten: a view reading a scene of the
        // project that went reads garbage, not the scene as it was.
        mallopt(M_PERTURB, 0xa5);
        openSequence();
        const QString file = sw.w.path(QStringLiteral("refresh.arc2"));
        if (open)
            QVERIFY(sw.w.window->saveFile(file));
        // What the faders hold when the window announces the release.
        QList<CScene *> heldAtRelease;
        connect(sw.w.window, &QTrovaPro2MainWindow::projectReleasing, this,
                [&] { heldAtRelease.append(sw.faders()->scene()); });
        // Queued now, delivered while the file is read (the window lets
        // events through when it is done loading).
        emit sw.w.window->periodicUpdate();
        if (open)
            QVERIFY(sw.w.window->openFile(file, false));
        else
            sw.w.window->createNewProject();
        const auto ofTheProject = [this] {
            CScene *shown = sw.faders()->scene();
            return !shown || sw.w.project()->getScenesOfArea(nullptr).contains(shown);
        };
        QCOMPARE(heldAtRelease, QList<CScene *>{nullptr});
        QVERIFY(ofTheProject());
        QCoreApplication::sendPostedEvents(sw.faders(), QEvent::MetaCall);
        emit sw.w.window->periodicUpdate();
        QCoreApplication::sendPostedEvents(sw.faders(), QEvent::MetaCall);
        QVERIFY(ofTheProject());
        disconnect(sw.w.window, &QTrovaPro2MainWindow::projectReleasing, this, nullptr);
    }

    // Play on the fader view plays the sequence: its bytes reach the
    // output, also while another scene played before.
    void playSendsTheSequence()
    {
        openSequence();
        sw.table()->applySceneName(sequence, QStringLiteral("Faders"));
        drag(fader(1), {30, 60, 255});
        const QByteArray alone = scenestest::dmxOfScene(sw.demo, QStringLiteral("Faders"), 3);
        QCOMPARE(quint8(alone.at(0)), quint8(255));
        {
            // Another scene plays.
            QTimerLocker lock(QStringLiteral("fader view test"));
            for (CScene *other : sw.demo->getScenesOfArea(nullptr))
                if (other != sequence) {
                    sw.demo->startScene(other);
                    break;
                }
            sequence->setCurrentTime(KVLTime(0));
        }
        QTest::mouseClick(sw.faders()->playButton(), Qt::LeftButton);
        QVERIFY(sequence->isPlaying());
        QByteArray bytes;
        {
            QTimerLocker lock(QStringLiteral("fader view test"));
            for (int i = 0; i < 3; ++i)
                TrovaPro2::processTask();
            for (int u = 0; u < CShow::getNumberOfUniverses(); ++u)
                bytes += QByteArray(reinterpret_cast<const char *>(sw.demo->getUniverseBuffer(u)), 512);
            sw.demo->StopAllScenes();
        }
        QCOMPARE(bytes, alone);
    }

    // Play starts the scene and disables the board; Play again stops it.
    void playDisablesBoard()
    {
        openSequence();
        QTest::mouseClick(sw.faders()->playButton(), Qt::LeftButton);
        QVERIFY(sequence->isPlaying());
        emit sw.faders()->periodicUpdate();
        QVERIFY(!sw.faders()->board()->isEnabled());
        QTest::mouseClick(sw.faders()->playButton(), Qt::LeftButton);
        QVERIFY(!sequence->isPlaying());
        emit sw.faders()->periodicUpdate();
        QVERIFY(sw.faders()->board()->isEnabled());
        scenestest::screenshot(sw.w.window, QStringLiteral("faderview"));
    }
};

QTEST_MAIN(tst_faderview)
#include "tst_faderview.moc"
