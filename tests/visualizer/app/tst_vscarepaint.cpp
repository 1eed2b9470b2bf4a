// The application's render tick with the real renderer, on the virtual
// display: an unchanged room draws nothing tick after tick, and a DMX frame
// from the controller through the link, a camera drag with the mouse, an
// edit and its undo each make the views draw at the tick that follows.
// The ticks are run by the test, one by one, with the paints they ask for;
// the application's other timers (a tool tip's) run none.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "../engine/VscaRenderTestSupport.h"

#include "CCom3D2.h"
#include "CDmxAddr.h"
#include "CDmxDataChannel.h"
#include "CEngine.h"
#include "CSaveChangesDialog.h"
#include "CSceneSettingsDialog.h"
#include "ChangeObjectVisibilityCommand.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "NextModal.h"
#include "OpenGLWidget.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <memory>

using namespace VscaAppTest;

class tst_VscaRepaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void unchangedRoomDrawsNothing();
    void linkFrameDrawsAtTheNextTick();
    void cameraDragDrawsAtOnce();
    void editAndUndoDrawAtTheNextTick();
    void stageSizeTypedInSettingsIsShownAndKept_data();
    void stageSizeTypedInSettingsIsShownAndKept();
    void otherTimersOfTheAppRunNoTick();
    void frameRateFallsWhenTheControllerQuitsWhilePlaying();

private:
    CViscora2App *app() { return CViscora2App::instance(); }
    OpenGLWidget *mainView() { return qobject_cast<OpenGLWidget *>(window->views().value(0)); }
    // One tick and the paints it asked for.
    void step()
    {
        app()->tick();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Ticks until `quiet` ticks in a row tell no view to repaint; false when
    // that does not come within `limit` ticks.
    bool settle(int quiet = 10, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            step();
            if (app()->ticks() - app()->lastRepaintTick() >= quiet)
                return true;
        }
        return false;
    }
    // Whether the tick just run told the views to repaint.
    bool lastTickRepainted() { return app()->lastRepaintTick() == app()->ticks(); }

    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<CCom3D2> controller;
    int round = 0;
};

void tst_VscaRepaint::initTestCase()
{
    app()->installRenderer();
    CVscaProject::current()->createNew();
    window = std::make_unique<TestMainWindow>();
    window->resize(800, 560);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(mainView());
    QTRY_VERIFY(CEngine::instance()->isInitialized());
}

void tst_VscaRepaint::cleanupTestCase()
{
    window.reset();
    CEngine::instance()->shutdown();
}

void tst_VscaRepaint::init()
{
    com3d2::setKeyPrefix(QStringLiteral("vrp%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
    clearUndoStack();
    QVERIFY(settle());
}

void tst_VscaRepaint::cleanup()
{
    app()->stopControllerLink();
    controller.reset();
    com3d2::setKeyPrefix(QString());
}

void tst_VscaRepaint::unchangedRoomDrawsNothing()
{
    const quint64 frames = CEngine::instance()->framesRendered();
    const quint64 painted = mainView()->framesPainted();
    const quint64 repaints = app()->repaintTicks();
    for (int i = 0; i < 30; ++i)
        step();
    QCOMPARE(app()->repaintTicks(), repaints);
    QCOMPARE(mainView()->framesPainted(), painted);
    QCOMPARE(CEngine::instance()->framesRendered(), frames);
    // The same frame once more changes nothing either.
    const QByteArray frame(reinterpret_cast<const char *>(app()->dmxFrame()), CViscora2App::DmxFrameSize);
    app()->applyDmxBlock(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    step();
    QVERIFY(!lastTickRepainted());
}

void tst_VscaRepaint::linkFrameDrawsAtTheNextTick()
{
    controller = std::make_unique<CCom3D2>(5, QString(), QString());
    app()->startControllerLink();
    QTRY_VERIFY(app()->isControlled());
    QVERIFY(settle());
    const quint64 repaints = app()->repaintTicks();
    const quint64 frames = CEngine::instance()->framesRendered();
    const QByteArray universe(512, char(200));
    QVERIFY(controller->dmxChannel()->writeUniverse(universe, 0));
    // The link's thread hands the frame over in its own time; the tick that
    // takes it in tells the views to draw, and no tick before it did.
    int takenAt = -1;
    const auto tickUntilTaken = [&] {
        if (takenAt < 0) {
            step();
            if (app()->dmxValue(CDmxAddr(1, 1)) == 200)
                takenAt = app()->ticks();
        }
        return takenAt >= 0;
    };
    QTRY_VERIFY(tickUntilTaken());
    QCOMPARE(app()->lastRepaintTick(), takenAt);
    QCOMPARE(app()->repaintTicks(), repaints + 1);
    QTRY_VERIFY(CEngine::instance()->framesRendered() > frames);
    QVERIFY(settle());
}

void tst_VscaRepaint::cameraDragDrawsAtOnce()
{
    OpenGLWidget *view = mainView();
    const quint64 painted = view->framesPainted();
    const QPoint centre(view->width() / 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre);
    VscaViewTest::dragMove(view, centre + QPoint(60, 20), Qt::LeftButton);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre + QPoint(60, 20));
    // The move repaints the view at once, and its camera glides on through
    // the ticks that follow until it rests.
    QTRY_VERIFY(view->framesPainted() > painted);
    step();
    QVERIFY(lastTickRepainted());
    QVERIFY(settle());
    QVERIFY(!view->isAnimating());
}

void tst_VscaRepaint::editAndUndoDrawAtTheNextTick()
{
    CVscaProject *project = CVscaProject::current();
    QVERIFY(!project->objects.isEmpty());
    CVscaObject *wall = project->objects.last();
    pushUndoCommand(new ChangeObjectVisibilityCommand({wall}, false));
    QVERIFY(!wall->visible);
    quint64 frames = CEngine::instance()->framesRendered();
    step();
    QVERIFY(lastTickRepainted());
    QTRY_VERIFY(CEngine::instance()->framesRendered() > frames);
    QVERIFY(settle());
    undoLast();
    QVERIFY(wall->visible);
    frames = CEngine::instance()->framesRendered();
    step();
    QVERIFY(lastTickRepainted());
    QTRY_VERIFY(CEngine::instance()->framesRendered() > frames);
    QVERIFY(settle());
}

// The stage made wider in "Settings..." by mouse and keys, then OK: the
// room is drawn again at its new size at the next tick (not only once the
// camera moves), and the project has a change to save.
void tst_VscaRepaint::stageSizeTypedInSettingsIsShownAndKept_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The stage size typed in the settings dialog: the room is drawn at it and
// the scene is modified while the dialog is still up (a controller closing
// then gets the save question); OK keeps it, Cancel puts the size and the
// modified mark back.
void tst_VscaRepaint::stageSizeTypedInSettingsIsShownAndKept()
{
    QFETCH(bool, keep);
    CVscaProject *project = CVscaProject::current();
    const QVector3D stage = project->sceneSize;
    app()->setModified(false);
    QVERIFY(settle());
    const QImage before = mainView()->grabFramebuffer();
    bool typed = false;
    bool modifiedWhileOpen = false;
    bool shownWhileOpen = false;
    testsupport::NextModal::answer<CSceneSettingsDialog>([&, this](CSceneSettingsDialog *dialog) {
        typed = typeIntoStageWidth(dialog, QStringLiteral("2500"));
        modifiedWhileOpen = window->isWindowModified();
        shownWhileOpen = settle() && mainView()->grabFramebuffer() != before;
        if (keep)
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window->editSceneSettings();
    QVERIFY(typed);
    QVERIFY(modifiedWhileOpen);
    QVERIFY(shownWhileOpen);
    QCOMPARE(project->sceneSize.x(), keep ? 2500.0f : stage.x());
    QCOMPARE(window->isWindowModified(), keep);
    QVERIFY(settle());
    if (keep) {
        const QImage after = mainView()->grabFramebuffer();
        QVERIFY(after != before);
        QVERIFY(testsupport::TestScreenshots::keep(after, QStringLiteral("d_room_wider_stage.png")));
    }
    // Back as it was, for the rows and tests that follow.
    project->sceneSize = stage;
    project->fitRoomToSceneSize();
    project->matricesDirty = true;
    CEngine::instance()->gBufferDirty = true;
    QVERIFY(settle());
}

void tst_VscaRepaint::otherTimersOfTheAppRunNoTick()
{
    // Qt runs timers of its own on the application object (the tool tips'
    // wake-up and fall-asleep): they run no tick, only the tick's timer
    // does.
    const int ticks = app()->ticks();
    QBasicTimer timer;
    timer.start(0, app());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    timer.stop();
    QCOMPARE(app()->ticks(), ticks);
    app()->startTickTimer();
    QTRY_VERIFY(app()->ticks() > ticks);
    app()->stopTickTimer();
}

// The controller plays (a new DMX frame at every tick) and quits while the
// scene holds changes: while the save question is up nothing is drawn, and
// the status line's frame rate, above 0 while playing, falls to 0.
void tst_VscaRepaint::frameRateFallsWhenTheControllerQuitsWhilePlaying()
{
    const auto rate = [this]() -> int {
        for (QLabel *label : window->statusBar()->findChildren<QLabel *>(QStringLiteral("value"))) {
            const QString text = label->text();
            const int open = text.indexOf(QStringLiteral(" ("));
            bool ok = false;
            const int value = open > 0 ? text.left(open).toInt(&ok) : -1;
            if (ok && text.endsWith(QLatin1Char(')')))
                return value;
        }
        return -1;
    };
    controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
    controller->settings()->setCloseVisualizerOnExit(true);
    app()->startControllerLink();
    QTRY_VERIFY(app()->isControlled());
    app()->setModified(true);
    int level = 0;
    const auto play = [&] {
        const QByteArray universe(512, char(level++ % 250));
        controller->dmxChannel()->writeUniverse(universe, 0);
        step();
        return rate() > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(play(), 20000);

    bool asked = false;
    bool fell = false;
    quint64 drawnWhileAsked = 0;
    testsupport::NextModal::answer<CSaveChangesDialog>([&](CSaveChangesDialog *question) {
        asked = true;
        const quint64 frames = CEngine::instance()->framesRendered();
        fell = QTest::qWaitFor(
            [&] {
                step();
                return rate() == 0;
            },
            10000);
        drawnWhileAsked = CEngine::instance()->framesRendered() - frames;
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("d_rate_while_asked.png")));
        QTest::mouseClick(question->noButton(), Qt::LeftButton);
    });
    // The controller program closes; the visualizer's question ends its
    // event loop after the answer (a guard ends it with 99 should it hang).
    controller.reset();
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(asked);
    QCOMPARE(drawnWhileAsked, quint64(0));
    QVERIFY(fell);
}

VSCA_APP_TEST_MAIN(tst_VscaRepaint)
#include "tst_vscarepaint.moc"
