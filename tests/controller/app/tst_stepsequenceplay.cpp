// A DMX step sequence in a project made from nothing (its scenes end, they
// do not loop), played from its own editor, the fader view: an RGB fixture
// from the palette, a sequence from the scene list's plus button, its step
// added in the Steps list and set with the faders, then the view's Play.
// The node gets the step's bytes on every tick through the scene's end (no
// frame of zeros), the Play button comes up when the scene has ended, and
// Play then plays it again from the start, as often as asked.

#include "FaderViewTestSupport.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "NewProjectTestSupport.h"

#include "CBlockRackWithSteps.h"
#include "CStep.h"
#include "QDialogBorderless.h"
#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QFaderView.h"
#include "QTrovaPro2MainWindow.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"
#include "QSceneViews.h"
#include "QSliderCustom.h"
#include "QKvlTimeEdit.h"
#include "QTimeStepWindow.h"
#include "QWidgetPropertiesView.h"
#include "TestScreenshots.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

using namespace newprojecttest;

class TestStepSequencePlay : public NewProjectTest
{
    Q_OBJECT

    QFaderView *faders() const { return QSceneViews::faderView(window); }

    bool playing(CSceneArchi *scene)
    {
        QTimerLocker lock(QStringLiteral("step sequence test"));
        return scene->isPlaying();
    }

    // The first fixture's bytes as the node got them after one more tick.
    QByteArray nextStep()
    {
        tick(1);
        return rgbAt(wireFrame(), 1);
    }

    // The fader view's periodic refresh, as the window's tick asks for it.
    void refreshFaders()
    {
        emit faders()->periodicUpdate();
        QApplication::processEvents();
    }

    // A DMX step sequence with one step, shown with every fader.
    CSceneArchi *addSequence() { return faderviewtest::addStepSequence(scenes, dock, faders()); }

private slots:
    void playsAgainFromItsEditor()
    {
        start(false);
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        QVERIFY(!window->isLoopEnabled());
        CSceneArchi *scene = addSequence();
        QVERIFY(scene);
        const QByteArray step("\xff\x80\x40", 3);
        for (int c = 0; c < 3; ++c)
            faderviewtest::dragFader(faderviewtest::faderOf(faders(), 1 + c), quint8(step.at(c)));
        const int length = scene->getDuration().toTicks();
        QVERIFY(length > 2);
        shot(QStringLiteral("step-sequence-faders.png"));

        for (int run = 0; run < 3; ++run) {
            QTest::mouseClick(faders()->playButton(), Qt::LeftButton);
            QVERIFY2(playing(scene), qPrintable(QStringLiteral("run %1").arg(run)));
            QVERIFY(faders()->playButton()->isChecked());
            // Through the end and a few ticks after it, the step's bytes.
            int ticks = 0;
            for (; ticks < length + 5; ++ticks) {
                tick(1);
                const QByteArray bytes = rgbAt(wireFrame(), 1);
                QVERIFY2(bytes == step, qPrintable(QStringLiteral("run %1, tick %2: %3")
                                                       .arg(run)
                                                       .arg(ticks)
                                                       .arg(QString::fromLatin1(bytes.toHex(' ')))));
                if (ticks == 1) {
                    // It plays from the start.
                    QTimerLocker lock(QStringLiteral("step sequence test"));
                    QCOMPARE(scene->getCurrentTime().toTicks(), 2);
                }
            }
            QVERIFY(!playing(scene));
            refreshFaders();
            QVERIFY(!faders()->playButton()->isChecked());
        }
        shot(QStringLiteral("step-sequence-ended.png"));
    }

    void lastStepHolds_data()
    {
        QTest::addColumn<int>("count"); // steps of the sequence, a second each
        QTest::newRow("two steps") << 2;
        QTest::newRow("three steps") << 3;
    }

    // A sequence of several steps of a second each (added in its Steps
    // list, each selected there and set with the faders), played from its
    // editor: the node gets each step in turn, a second apart, and after the
    // end the last step stays on the wire; the first never comes back.
    void lastStepHolds()
    {
        QFETCH(int, count);
        start(false);
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        CSceneArchi *scene = addSequence();
        QVERIFY(scene);
        QPaintStepPanel *panel = dock->stepsPanel();
        QAction *add = panel->actions()->actions().value(0);
        auto *bar = panel->findChild<QToolBar *>();
        for (int i = 1; i < count; ++i)
            QTest::mouseClick(bar->widgetForAction(add), Qt::LeftButton);
        auto *rack = dynamic_cast<CBlockRackWithSteps *>(scene->recordedDmxRack());
        QVERIFY(rack);
        QCOMPARE(rack->stepCount(), count);
        const QList<QByteArray> values{QByteArray("\xc8\x96\x64", 3), QByteArray("\x0a\x14\x1e", 3),
                                       QByteArray("\x50\xa0\xf0", 3)};
        QPaintStepTableView *table = panel->table();
        for (int i = 0; i < count; ++i) {
            // The step's row clicked, its bytes set with the faders.
            const QRect row = table->visualRect(table->model()->index(i, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
            QCOMPARE(table->selectedSteps(), QList<CStep *>{rack->stepAt(KVLTime(25 * i))});
            for (int c = 0; c < 3; ++c)
                faderviewtest::dragFader(faderviewtest::faderOf(faders(), 1 + c), quint8(values.at(i).at(c)));
        }
        QCOMPARE(scene->getDuration().toTicks(), 25 * count);
        // Played from the first step, selected again.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 0)).center());
        shot(QStringLiteral("step-sequence-%1-steps.png").arg(count));

        QTest::mouseClick(faders()->playButton(), Qt::LeftButton);
        QVERIFY(playing(scene));
        // Which step each frame sent, tick by tick, until a second past the
        // end.
        QList<int> shown;
        for (int ticks = 0; ticks < 25 * (count + 1); ++ticks) {
            tick(1);
            const QByteArray bytes = rgbAt(wireFrame(), 1);
            const int step = values.mid(0, count).indexOf(bytes);
            QVERIFY2(step >= 0, qPrintable(QStringLiteral("tick %1: %2").arg(ticks).arg(QString::fromLatin1(bytes.toHex(' ')))));
            shown.append(step);
        }
        QVERIFY(!playing(scene));
        // Each step in turn, for a second each (give or take the tick the
        // play starts on), then the last one held.
        QList<int> order;
        for (int step : shown) {
            if (order.isEmpty() || order.last() != step)
                order.append(step);
        }
        QList<int> each;
        for (int i = 0; i < count; ++i)
            each.append(i);
        QCOMPARE(order, each);
        for (int i = 1; i < count; ++i)
            QVERIFY(qAbs(shown.indexOf(i) - 25 * i) <= 2);
        QCOMPARE(shown.last(), count - 1);
        refreshFaders();
        QVERIFY(!faders()->playButton()->isChecked());
        shot(QStringLiteral("step-sequence-%1-steps-ended.png").arg(count));
    }

    // A looping sequence counts on past its end; its last step retimed in
    // the Step dialog (the Steps list's Edit) while it plays in a later
    // pass makes it longer or shorter and leaves it where it stood in the
    // pass: the node keeps the step it had, and so does the undo. One that
    // does not loop and has ended stays on its end, holding its last step.
    void sequenceKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QString>("seconds"); // the step's new wait time
        QTest::addColumn<QString>("hundredths");
        QTest::newRow("looping, step made longer") << true << QStringLiteral("02") << QStringLiteral("00");
        QTest::newRow("looping, step made shorter") << true << QStringLiteral("00") << QStringLiteral("60");
        QTest::newRow("ended, step made longer") << false << QStringLiteral("02") << QStringLiteral("00");
        QTest::newRow("ended, step made shorter") << false << QStringLiteral("00") << QStringLiteral("60");
    }

    void sequenceKeepsItsPlace()
    {
        QFETCH(bool, loop);
        QFETCH(QString, seconds);
        QFETCH(QString, hundredths);
        start(false);
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        CSceneArchi *scene = addSequence();
        QVERIFY(scene);
        QPaintStepPanel *panel = dock->stepsPanel();
        const QList<QAction *> actions = panel->actions()->actions();
        auto *bar = panel->findChild<QToolBar *>();
        for (int i = 1; i < 3; ++i)
            QTest::mouseClick(bar->widgetForAction(actions.value(0)), Qt::LeftButton);
        auto *rack = dynamic_cast<CBlockRackWithSteps *>(scene->recordedDmxRack());
        QVERIFY(rack);
        QCOMPARE(rack->stepCount(), 3);
        const QList<QByteArray> values{QByteArray("\xc8\x96\x64", 3), QByteArray("\x0a\x14\x1e", 3),
                                       QByteArray("\x50\xa0\xf0", 3)};
        QPaintStepTableView *table = panel->table();
        const auto selectRow = [table](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualRect(table->model()->index(row, 0)).center());
        };
        for (int i = 0; i < 3; ++i) {
            selectRow(i);
            for (int c = 0; c < 3; ++c)
                faderviewtest::dragFader(faderviewtest::faderOf(faders(), 1 + c), quint8(values.at(i).at(c)));
        }
        const int length = scene->getDuration().toTicks();
        QCOMPARE(length, 75);
        // Played from the last step, selected (two seconds in).
        window->setLoopEnabled(loop);
        QTest::mouseClick(faders()->playButton(), Qt::LeftButton);
        QVERIFY(playing(scene));
        // Looping, two passes on and 2.2 s into the pass; else past its end
        // (what the node gets is read on the way: so many frames would not
        // wait in its socket).
        for (int i = 0; i < (loop ? 2 * length + 4 : 30); ++i) {
            tick(1);
            readFrames();
        }
        QCOMPARE(nextStep(), values.at(2));
        QCOMPARE(playing(scene), loop);
        // The place in the pass, or where the ended scene stands.
        const auto placeInPass = [this, scene, loop]() {
            QTimerLocker lock(QStringLiteral("step sequence test"));
            const int now = scene->getCurrentTime().toTicks();
            return loop ? now % qMax(1, scene->getDuration().toTicks()) : now;
        };
        const int place = placeInPass();
        QCOMPARE(place, loop ? 55 : length);
        // While it plays, a tick on; at its end it stays.
        const int next = loop ? place + 1 : place;

        // Edit, the wait time typed, OK.
        bool answered = false;
        testsupport::NextModal::answer<QDialogBorderless>([&](QDialogBorderless *dialog) {
            auto *step = dialog->findChild<QTimeStepWindow *>();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!step || !buttons)
                return;
            QApplication::setActiveWindow(dialog);
            if (!QTest::qWaitForWindowActive(dialog))
                return;
            // Seconds, then Tab to the hundredths.
            QLineEdit *field = step->waitEdit()->field(2);
            QTest::mouseDClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, seconds);
            QTest::keyClick(field, Qt::Key_Tab);
            QLineEdit *next = step->waitEdit()->field(3);
            QTest::keyClicks(next, hundredths);
            QTest::keyClick(next, Qt::Key_Tab);
            answered = true;
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(bar->widgetForAction(actions.value(1)), Qt::LeftButton);
        QVERIFY(answered);
        const int edited = scene->getDuration().toTicks();
        QVERIFY2(seconds == QLatin1String("02") ? edited > length : edited < length, qPrintable(QString::number(edited)));
        QCOMPARE(placeInPass(), place);
        QCOMPARE(nextStep(), values.at(2));
        QCOMPARE(placeInPass(), next);

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(scene->getDuration().toTicks(), length);
        QCOMPARE(placeInPass(), next);
        QCOMPARE(nextStep(), values.at(2));
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestStepSequencePlay>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_stepsequenceplay.moc"
