// Frames on demand, on the virtual display: the engine's step asks the views
// for a frame only when the picture would change (a DMX value a light shows,
// a head on its way, a turning gobo, haze drifting through a lit beam, an
// eased slider, a scene edit and its undo) and keeps asking while an
// animation runs; a 3D view asks for frames of its own while its camera
// glides or its gizmo grid fades, and rests when they are done.

#include "VscaRenderTestSupport.h"

#include "ChangeObjectVisibilityCommand.h"
#include "KvlUndoStack.h"

#include <QtTest>

#include <memory>

using namespace VscaRenderTest;

class tst_VscaFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void engineAsksForFramesWhileThePictureChanges_data();
    void engineAsksForFramesWhileThePictureChanges();
    void editAndUndoEachAskForAFrame();
    void viewAsksForFramesUntilItRests_data();
    void viewAsksForFramesUntilItRests();

private:
    // Engine steps, each frame asked for drawn, until `quiet` steps in a row
    // ask for none; false when that does not come within `limit` steps.
    bool settle(int quiet = 5, int limit = 300);
    // How many of `steps` engine steps ask for a frame (each drawn).
    int framesAskedIn(int steps);
    void draw();

    VscaTest::TestHost host;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<OpenGLWidget> view;
};

void tst_VscaFrames::initTestCase()
{
    view = std::make_unique<OpenGLWidget>(0);
    view->resize(640, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTRY_VERIFY(CEngine::instance()->isInitialized());
    QTRY_VERIFY(view->viewController());
    view->makeCurrent();
    stage = std::make_unique<Stage>(3, 300.0f);
    view->doneCurrent();
    placeCamera(view->viewController()->camera());
}

void tst_VscaFrames::cleanupTestCase()
{
    view->makeCurrent();
    stage.reset();
    CEngine::instance()->shutdown();
    view->doneCurrent();
    view.reset();
}

void tst_VscaFrames::init()
{
    clearUndoStack();
    host.clearDmx();
    CEngineSettings &settings = CEngineSettings::instance();
    settings.fogEnabled = false;
    settings.fogTarget = settings.fog = 0.0f;
    settings.ambientTarget = settings.ambient = 0.2f;
    CEngine::instance()->fogEnabled = false;
    stage->project->clearSelection();
    view->setProperty("viewMode", 0);
    QVERIFY(settle());
    QVERIFY(!view->isAnimating());
}

void tst_VscaFrames::draw()
{
    view->makeCurrent();
    CEngine::instance()->Render();
    view->doneCurrent();
}

bool tst_VscaFrames::settle(int quiet, int limit)
{
    int still = 0;
    for (int i = 0; i < limit && still < quiet; ++i) {
        if (CEngine::instance()->tick() || view->isAnimating()) {
            draw();
            still = 0;
        } else {
            ++still;
        }
    }
    return still >= quiet;
}

int tst_VscaFrames::framesAskedIn(int steps)
{
    int asked = 0;
    for (int i = 0; i < steps; ++i) {
        if (CEngine::instance()->tick()) {
            ++asked;
            draw();
        }
    }
    return asked;
}

enum FramesChange { LightUp, PanMoves, GoboTurns, HazeInLitBeams, HazeInDarkRoom, AmbientSlider, UnusedChannel };

void tst_VscaFrames::engineAsksForFramesWhileThePictureChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("asksAtOnce");
    QTest::addColumn<bool>("keepsAsking");
    QTest::newRow("heads light up") << int(LightUp) << true << false;
    QTest::newRow("heads pan") << int(PanMoves) << true << false;
    QTest::newRow("gobos turn") << int(GoboTurns) << true << true;
    QTest::newRow("haze through lit beams") << int(HazeInLitBeams) << true << true;
    QTest::newRow("haze, heads dark") << int(HazeInDarkRoom) << true << false;
    QTest::newRow("ambient slider eases") << int(AmbientSlider) << true << false;
    QTest::newRow("a channel no fixture uses") << int(UnusedChannel) << false << false;
}

void tst_VscaFrames::engineAsksForFramesWhileThePictureChanges()
{
    QFETCH(int, change);
    QFETCH(bool, asksAtOnce);
    QFETCH(bool, keepsAsking);
    CEngineSettings &settings = CEngineSettings::instance();
    const bool lit = change == LightUp || change == GoboTurns || change == HazeInLitBeams;
    if (lit) {
        stage->setAll(host, Dimmer, 255);
        stage->setAll(host, Red, 255);
    }
    if (change == PanMoves)
        stage->setAll(host, Pan, 200);
    if (change == GoboTurns)
        stage->setAll(host, Gobo, 230);
    if (change == HazeInLitBeams || change == HazeInDarkRoom) {
        settings.fogEnabled = true;
        settings.fog = settings.fogTarget = 0.5f;
    }
    if (change == AmbientSlider)
        settings.ambientTarget = 0.7f;
    if (change == UnusedChannel)
        host.setDmx(40, 512, 99);

    // The engine is not told that the DMX frame changed: it finds what the
    // lights and motors show by itself.
    QCOMPARE(framesAskedIn(1), asksAtOnce ? 1 : 0);
    if (keepsAsking)
        QCOMPARE(framesAskedIn(20), 20);
    else
        QVERIFY(settle());
}

void tst_VscaFrames::editAndUndoEachAskForAFrame()
{
    CVscaFixture *head = stage->fixtures.at(1);
    pushUndoCommand(new ChangeObjectVisibilityCommand({head}, false));
    QVERIFY(!head->visible);
    QCOMPARE(framesAskedIn(1), 1);
    QVERIFY(settle());
    undoLast();
    QVERIFY(head->visible);
    QCOMPARE(framesAskedIn(1), 1);
    QVERIFY(settle());
    // Told that the DMX frame changed, the engine asks whatever it shows.
    QVERIFY(CEngine::instance()->tick(true));
    draw();
    QVERIFY(settle());
}

enum ViewChange { MouseOrbit, PresetKey, SelectionInBuildView };

void tst_VscaFrames::viewAsksForFramesUntilItRests_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("mouse orbit") << int(MouseOrbit);
    QTest::newRow("camera preset key") << int(PresetKey);
    QTest::newRow("gizmo grid fades in") << int(SelectionInBuildView);
}

void tst_VscaFrames::viewAsksForFramesUntilItRests()
{
    QFETCH(int, change);
    const quint64 painted = view->framesPainted();
    const QPoint centre(view->width() / 2, view->height() / 2);
    if (change == MouseOrbit) {
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
        VscaViewTest::dragMove(view.get(), centre + QPoint(40, 10), Qt::LeftButton);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, 10));
        // The move itself repaints the view.
        QTRY_VERIFY(view->framesPainted() > painted);
    } else if (change == PresetKey) {
        QTest::keyClick(view.get(), Qt::Key_F2);
    } else {
        view->setProperty("viewMode", 1);
        stage->fixtures.first()->setSelected(true, true);
        // The selection is a scene event: the engine asks for the frame that
        // shows the gizmo.
        QCOMPARE(framesAskedIn(1), 1);
    }
    QVERIFY(view->isAnimating());
    int frames = 0;
    while (view->isAnimating() && frames < 300) {
        draw();
        ++frames;
    }
    QVERIFY2(frames > 1 && frames < 300, qPrintable(QString::number(frames)));
    QVERIFY(!CEngine::instance()->tick());
    placeCamera(view->viewController()->camera());
}

VSCA_TEST_MAIN(tst_VscaFrames)
#include "tst_vscaframes.moc"
