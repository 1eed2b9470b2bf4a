// The 3D view's mouse and keys on a real view: selection by click and
// rectangle, gizmo drags (one undo step each, undone exactly), snapping,
// camera presets, the side views' wireframes and the gizmo's geometry.

#include "TestScreenshots.h"
#include "VscaRenderTestSupport.h"

#include "CGizmo.h"
#include "CGizmoGrid.h"
#include "CPickingBuffer.h"
#include "ChangeObjectTransformCommand.h"
#include "KvlUndoStack.h"
#include "VscaLocks.h"

#include <QUndoStack>
#include <QtTest>

#include <cmath>

using namespace VscaRenderTest;
using namespace VscaViewTest;

namespace {
// The state of an object that an undo must give back.
struct ViewTestPose
{
    // Position, both forms of the rotation, and scale. Keeping Euler angles and quaternion side by
    // side shows an undo that restores one and forgets the other.
    QVector3D position;
    QVector3D rotation;
    QQuaternion orientation;
    QVector3D scale;
    // Compared without a tolerance: an undo has to put back the stored values, not ones calculated
    // back from the movement.
    bool operator==(const ViewTestPose &o) const
    {
        return position == o.position && rotation == o.rotation && orientation == o.orientation && scale == o.scale;
    }
};

// Copies the values, so a pose taken before a drag stays as it was while the object moves on.
ViewTestPose viewTestPose(const CVscaObject *o)
{
    return {o->position, o->rotation, o->orientation, o->scale};
}

// Counts the pixels the callback accepts. Tests compare the count with a low minimum rather than
// looking at fixed places, so small shifts in the drawing don't matter.
int viewTestCount(const QImage &image, const std::function<bool(QRgb)> &match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}
} // namespace

// The tests share one stage, one engine and one set of views, built once in initTestCase. QtTest
// calls init before each test and each data row, which puts back the state the tests change most:
// selection, snapping, poses, modes, camera and undo steps.
class tst_VscaViewControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void gizmoScale_data();
    void gizmoScale();
    void gridPlacement_data();
    void gridPlacement();
    void gridSnapping_data();
    void gridSnapping();
    void clickSelection_data();
    void clickSelection();
    void rubberBandSelectsEveryHead();
    void pickingHoldsEachHeadAtItsSurface_data();
    void pickingHoldsEachHeadAtItsSurface();
    void gizmoDrag_data();
    void gizmoDrag();
    void dragOnSelectionWithRightButtonPans();
    void mouseWaitsWhileTheRenderLockIsHeld();
    void altAimsSelectedFixturesWithoutUndo();
    void wheelNotchMovesTheCamera();
    void objectSnappingPlacesBoxesFaceToFace();
    void commandSkipsDeletedObjects();
    void presets_data();
    void presets();
    void sideViewsDrawWireframes();
    void screenshotOfSelectedHeadWithGizmo();

private:
    // Helpers, kept out of the slots so that QtTest doesn't run them as tests.
    void select(int head);
    void settle();

    VscaTest::TestHost host;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<ViewWindow> views;
};

void tst_VscaViewControl::initTestCase()
{
    // Three heads, at the 300 units of spacing that init() also uses when it puts them back.
    stage = std::make_unique<Stage>(3, 300.0f);
    views = std::make_unique<ViewWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&views->window));
    // The engine and the controller may become ready only while events run, so both are polled.
    // The rest of the set-up depends on them.
    QTRY_VERIFY(CEngine::instance()->isInitialized());
    QTRY_VERIFY(views->controller());
    // Outside a paint event the widget's context isn't current, so it is made so by hand for the
    // calls below.
    views->main->makeCurrent();
    stage->project->updateDmxObjects();
    placeCamera(views->controller()->camera());
}

void tst_VscaViewControl::cleanupTestCase()
{
    // The order matters: the stage and the engine go while the main view's context is current, and
    // the views, which own that context's widget, go last.
    views->main->makeCurrent();
    stage.reset();
    CEngine::instance()->shutdown();
    views->main->doneCurrent();
    views.reset();
}

void tst_VscaViewControl::init()
{
    // Steps left from the test before would spoil the checks on the number of undo steps.
    clearUndoStack();
    stage->project->clearSelection();
    stage->project->snapToGrid = false;
    stage->project->snapToObjects = false;
    for (int i = 0; i < stage->fixtures.size(); ++i) {
        CVscaFixture *f = stage->fixtures.at(i);
        // Heads 0, 1 and 2 hang at x = -300, 0 and 300, at a height of 400.
        f->position = QVector3D((float(i) - 1.0f) * 300.0f, 400.0f, 0.0f);
        f->rotation = QVector3D();
        f->updateTransform();
        f->setScale(QVector3D(1, 1, 1));
    }
    views->setProperty("viewMode", 1);
    // Mode 0 moves objects, 1 rotates and 2 scales them, as the rows of gizmoDrag use it.
    views->setProperty("transformMode", 0);
    placeCamera(views->controller()->camera());
    settle();
}

// Brings matrices and selection frame up to date after a test has set poses or selection directly.
// Call it before looking for pixels or grabbing a picture.
void tst_VscaViewControl::settle()
{
    stage->project->updateMatrices();
    stage->project->updateSelectionFrame();
}

// Clears first, so exactly this head is selected afterwards, whatever was before.
void tst_VscaViewControl::select(int head)
{
    stage->project->clearSelection();
    stage->fixtures.at(head)->setSelected(true, true);
    settle();
}

// The scale is the distance divided by 1000, held within limits. 5000 would give 5 and is held at
// 3, 100 would give 0.1 and is held at 0.3. The rotate gizmo has a lower ceiling: 2000 would give
// 2 and is held at 1.5.
void tst_VscaViewControl::gizmoScale_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("expected");
    QTest::newRow("translate at 1000") << 1000.0f << int(CGizmo::Translate) << 1.0f;
    QTest::newRow("translate at 5000 stays 3") << 5000.0f << int(CGizmo::Translate) << 3.0f;
    QTest::newRow("translate at 100 stays 0.3") << 100.0f << int(CGizmo::Translate) << 0.3f;
    QTest::newRow("rotate at 2000 stays 1.5") << 2000.0f << int(CGizmo::Rotate) << 1.5f;
    QTest::newRow("scale at 800") << 800.0f << int(CGizmo::Scale) << 0.8f;
}

void tst_VscaViewControl::gizmoScale()
{
    QFETCH(float, distance);
    QFETCH(int, kind);
    QFETCH(float, expected);
    CCamera camera;
    camera.reset();
    camera.updateMatrices(false, 800.0f, 500.0f);
    // Straight along negative z from the camera, so the length of the offset is the distance
    // itself.
    const QVector3D at = camera.position() + QVector3D(0.0f, 0.0f, -distance);
    QVERIFY(qAbs(CGizmo::scaleFor(&camera, at, CGizmo::Kind(kind)) - expected) < 1e-4f);
}

void tst_VscaViewControl::gridPlacement_data()
{
    QTest::addColumn<int>("facing");
    QTest::addColumn<float>("planeY");
    QTest::newRow("from above: half a unit below") << 5 << 99.5f;
    QTest::newRow("from below: half a unit above") << 1 << 100.5f;
}

void tst_VscaViewControl::gridPlacement()
{
    QFETCH(int, facing);
    // The grid is placed for an object at height 100. The expected plane lies half a unit off that
    // height, on the side that depends on where the view looks from.
    QFETCH(float, planeY);
    const CGizmoGrid::Placement p =
        CGizmoGrid::placement(facing, QVector3D(1000, 500, 1000), 100, 100, QVector3D(10, 100, 20));
    // The plane (y = 0 in its own space) lies flat at that height.
    QCOMPARE(p.model.map(QVector3D(0, 0, 0)).y(), planeY);
    // A second point away from the origin: a tilted plane would pass the check at the origin and
    // fail here.
    QCOMPARE(p.model.map(QVector3D(1, 0, 1)).y(), planeY);
    // 20 cells of 100 make 2000, twice the extent of 1000 given for x and z. The 500 for y doesn't
    // enter: it would give 10.
    QCOMPARE(p.ratioX, 20.0f);
    QCOMPARE(p.ratioY, 20.0f);
}

void tst_VscaViewControl::gridSnapping_data()
{
    QTest::addColumn<float>("delta");
    QTest::addColumn<float>("expected");
    QTest::newRow("120 snaps to 100") << 120.0f << 100.0f;
    QTest::newRow("130 stays") << 130.0f << 130.0f;
    QTest::newRow("90 stays: its line is 0") << 90.0f << 90.0f;
    QTest::newRow("-10 snaps to 0") << -10.0f << 0.0f;
}

void tst_VscaViewControl::gridSnapping()
{
    QFETCH(float, delta);
    QFETCH(float, expected);
    const QVector3D snapped = CViewController::snapToGrid(2, QVector3D(delta, 0, 7), QVector3D(), 100, 100, 25);
    QCOMPARE(snapped.x(), expected);
    QCOMPARE(snapped.z(), 7.0f);
}

void tst_VscaViewControl::clickSelection_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("clicked"); // -1: the background
    QTest::addColumn<int>("modifiers");
    // Indexes in rising order, because the test collects the selected heads in that order and
    // compares the lists whole.
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::newRow("head alone") << 0 << 1 << int(Qt::NoModifier) << QList<int>{1};
    QTest::newRow("Ctrl adds") << 0 << 1 << int(Qt::ControlModifier) << QList<int>{0, 1};
    QTest::newRow("Shift adds") << 0 << 2 << int(Qt::ShiftModifier) << QList<int>{0, 2};
    QTest::newRow("background clears") << 0 << -1 << int(Qt::NoModifier) << QList<int>{};
    QTest::newRow("background with Ctrl keeps") << 0 << -1 << int(Qt::ControlModifier) << QList<int>{0};
    QTest::newRow("selected head alone") << 0 << 0 << int(Qt::NoModifier) << QList<int>{0};
}

void tst_VscaViewControl::clickSelection()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, clicked);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, selectedAfter);
    stage->project->clearSelection();
    select(selectedBefore);
    // A negative x means that no pixel was found for the head; the check below stops the test
    // before it clicks on nothing.
    const QPoint at = clicked < 0 ? QPoint(400, 480) : views->pixelOf(stage->fixtures.at(clicked));
    QVERIFY(at.x() >= 0);
    // Makes sure that the background point is empty, or the background rows would really be
    // clicking on a head.
    if (clicked < 0)
        QVERIFY(!views->controller()->pickingBuffer()->objectAt(at.x(), at.y()));
    // Cleared after the set-up, so that only the click can set it again.
    host.modified = false;
    QTest::mouseClick(views->main, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);
    // A click moves nothing: nothing to save, also on the selected head.
    QVERIFY(!host.modified);
    QList<int> after;
    for (int i = 0; i < stage->fixtures.size(); ++i) {
        if (stage->fixtures.at(i)->isSelected())
            after.append(i);
    }
    QCOMPARE(after, selectedAfter);
    // Selecting is no undo step.
    QCOMPARE(undoStack()->count(), 0);
}

void tst_VscaViewControl::rubberBandSelectsEveryHead()
{
    QPoint first = views->pixelOf(stage->fixtures.first());
    QPoint last = views->pixelOf(stage->fixtures.last());
    QVERIFY(first.x() >= 0 && last.x() >= 0);
    // The corners lie 40 pixels outside the outer heads, with the middle one between them. The
    // smaller and the larger y are taken because either head may be the higher in the picture.
    const QPoint from(first.x() - 40, qMin(first.y(), last.y()) - 40);
    const QPoint to(last.x() + 40, qMax(first.y(), last.y()) + 40);
    QTest::mousePress(views->main, Qt::MiddleButton, Qt::NoModifier, from);
    dragMove(views->main, to, Qt::MiddleButton);
    // Checked before the release, while the drag is still going on.
    QVERIFY(!views->main->rubberBand().isEmpty());
    QTest::mouseRelease(views->main, Qt::MiddleButton, Qt::NoModifier, to);
    for (CVscaFixture *f : stage->fixtures)
        QVERIFY(f->isSelected());
    // Three entries for three heads: none is listed twice and nothing else was caught.
    QCOMPARE(stage->project->selection.size(), 3);
}

void tst_VscaViewControl::pickingHoldsEachHeadAtItsSurface_data()
{
    QTest::addColumn<int>("head");
    QTest::newRow("left head") << 0;
    QTest::newRow("middle head") << 1;
    QTest::newRow("right head") << 2;
}

void tst_VscaViewControl::pickingHoldsEachHeadAtItsSurface()
{
    // Where the picking buffer finds a head, its depth taken back through
    // the camera is a point of that head: colours and depths are read in
    // the same rows, top down, with the codes' bytes in their places.
    QFETCH(int, head);
    CVscaFixture *fixture = stage->fixtures.at(head);
    const QPoint at = views->pixelOf(fixture);
    QVERIFY(at.x() >= 0);
    CPickingBuffer *picking = views->controller()->pickingBuffer();
    QCOMPARE(picking->width(), views->main->width());
    QCOMPARE(picking->height(), views->main->height());
    const float depth = picking->pixel(at.x(), at.y());
    // Depths are in normalised device coordinates, from -1 to 1, and exactly 0 stands for an empty
    // pixel, as the check on the background below shows.
    QVERIFY2(depth > -1.0f && depth < 1.0f && depth != 0.0f, qPrintable(QString::number(double(depth))));
    // Half a pixel is added to aim at the pixel's centre: in a picture 800 wide, x = 400 gives 2 *
    // 400.5 / 800 - 1 = 0.00125. The y axis is turned over, since rows count downwards and device
    // coordinates upwards.
    const QVector3D ndc(2.0f * (float(at.x()) + 0.5f) / float(picking->width()) - 1.0f,
                        1.0f - 2.0f * (float(at.y()) + 0.5f) / float(picking->height()), depth);
    // Mapping a point through the inverted matrix includes the division by w, so the result is a
    // position in the world.
    const QVector3D point = views->controller()->camera()->viewProjection.inverted().map(ndc);
    const CBoundingBox box = fixture->getEngineObject()->boundingBox(true, true);
    // Room for the rounding of pixel and depth: 2 percent of the box's longest side plus one unit.
    // A side of 50 gives 2.
    const float margin = 0.02f * qMax(box.size().x(), qMax(box.size().y(), box.size().z())) + 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A point on the head's surface can't lie outside its box. Rows read upside down or depths
        // from another pixel would put it far off on at least one axis.
        QVERIFY2(std::abs(point[axis] - box.centre[axis]) <= box.halfExtents[axis] + margin,
                 qPrintable(QStringLiteral("axis %1: point %2, box centre %3 half %4")
                                .arg(axis)
                                .arg(double(point[axis]))
                                .arg(double(box.centre[axis]))
                                .arg(double(box.halfExtents[axis]))));
    }
    // The other heads are elsewhere in the picture, and empty space holds
    // neither an object nor a depth.
    for (int other = 0; other < stage->fixtures.size(); ++other) {
        // The depth alone could be right while the colour code is misread, so the object found at
        // the pixel is compared as well.
        if (other != head)
            QVERIFY(picking->objectAt(at.x(), at.y()) != stage->fixtures.at(other));
    }
    QVERIFY(!picking->objectAt(400, 480));
    QCOMPARE(picking->pixel(400, 480), 0.0f);
    // A click there selects the head.
    QTest::mouseClick(views->main, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(stage->project->selection, QList<CVscaObject *>{fixture});
}

void tst_VscaViewControl::gizmoDrag_data()
{
    // 0 translates, 1 rotates and 2 scales. Axes 1 and 3 are the x and z handles.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis"); // 0: drag the head itself
    QTest::addColumn<bool>("snap");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("translate the head") << 0 << 0 << false << int(Qt::NoModifier);
    QTest::newRow("translate along x") << 0 << 1 << false << int(Qt::NoModifier);
    QTest::newRow("translate along x, grid snapping") << 0 << 1 << true << int(Qt::NoModifier);
    QTest::newRow("rotate about z") << 1 << 3 << false << int(Qt::NoModifier);
    QTest::newRow("scale along x") << 2 << 1 << false << int(Qt::NoModifier);
    QTest::newRow("scale uniformly") << 2 << 1 << false << int(Qt::ShiftModifier);
}

void tst_VscaViewControl::gizmoDrag()
{
    QFETCH(int, kind);
    QFETCH(int, axis);
    QFETCH(bool, snap);
    QFETCH(int, modifiers);
    CVscaFixture *head = stage->fixtures.at(0);
    // The head is selected and the mode set before the handle is looked up, because the gizmo
    // belongs to the selection and its handles depend on the mode.
    select(0);
    stage->project->snapToGrid = snap;
    views->setProperty("transformMode", kind);
    // Taken before the press, as the pose that a single undo has to bring back.
    const ViewTestPose before = viewTestPose(head);
    const QPoint at = axis == 0 ? views->pixelOf(head) : views->pixelOfHandle(axis);
    QVERIFY2(at.x() >= 0, "nothing to press on");
    const auto mods = Qt::KeyboardModifiers(modifiers);

    // Two moves of 50 pixels to the right: the cursor is held at the press
    // point, so each move reports its movement from there.
    host.modified = false;
    QTest::mousePress(views->main, Qt::LeftButton, mods, at);
    // State 1 is a drag of the selection; a right-button drag on it gives 2 and pans.
    QCOMPARE(views->controller()->dragState(), 1);
    dragMove(views->main, at + QPoint(50, 0), Qt::LeftButton, mods);
    dragMove(views->main, at + QPoint(50, 0), Qt::LeftButton, mods);
    QTest::mouseRelease(views->main, Qt::LeftButton, mods, at + QPoint(50, 0));

    const ViewTestPose after = viewTestPose(head);
    QVERIFY(host.modified);
    // Two mouse moves, yet one step: the movements of a drag are gathered until the button is
    // released.
    QCOMPARE(undoStack()->count(), 1);
    if (kind == 0) {
        // Only a lower limit, because how far 100 pixels reach in the world depends on the
        // camera's distance. The axes that should stay put are compared with their old values
        // instead.
        QVERIFY(after.position.x() > before.position.x() + 50.0f);
        QCOMPARE(after.position.z(), before.position.z());
        if (axis == 1)
            QCOMPARE(after.position.y(), before.position.y());
        // The head starts at -300, on a grid line, and must end on a multiple of 100. fmod keeps
        // the sign, so -200 gives -0, which still equals 0.
        if (snap)
            QCOMPARE(std::fmod(after.position.x(), 100.0f), 0.0f);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Object position changed"));
    } else if (kind == 1) {
        // 50 pixels to the right turn by -25 degrees, twice.
        QVERIFY(qAbs(after.rotation.z() - -50.0f) < 0.01f);
        // The text names the kind of change, so a drag recorded as the wrong kind shows up here.
        QCOMPARE(undoStack()->text(0), QStringLiteral("Object rotation changed"));
    } else {
        // One scale unit per 100 pixels.
        QVERIFY(qAbs(after.scale.x() - 2.0f) < 1e-4f);
        // The two moves add up to 100 pixels, so x goes from 1 to 2. Shift takes y and z along;
        // without it they stay at 1.
        const float others = modifiers & Qt::ShiftModifier ? 2.0f : 1.0f;
        QVERIFY(qAbs(after.scale.y() - others) < 1e-4f);
        QVERIFY(qAbs(after.scale.z() - others) < 1e-4f);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Object scale changed"));
    }
    QVERIFY(head->isSelected());

    undoStack()->undo();
    // One undo covers both moves and returns the pose bit for bit.
    QVERIFY(viewTestPose(head) == before);

    // A second drag is a step of its own.
    undoStack()->redo();
    // Looked up again, since the first drag may have moved the head and its handles away from the
    // old pixel.
    const QPoint again = axis == 0 ? views->pixelOf(head) : views->pixelOfHandle(axis);
    QVERIFY(again.x() >= 0);
    QTest::mousePress(views->main, Qt::LeftButton, mods, again);
    dragMove(views->main, again + QPoint(50, 0), Qt::LeftButton, mods);
    QTest::mouseRelease(views->main, Qt::LeftButton, mods, again + QPoint(50, 0));
    // Still 1 here would mean that the second drag was merged into the first, and one undo would
    // take back both.
    QCOMPARE(undoStack()->count(), 2);
}

// The right button moves the camera even when pressed on a selected head: the offset grows to the
// right with the mouse, and no undo step appears.
void tst_VscaViewControl::dragOnSelectionWithRightButtonPans()
{
    CVscaFixture *head = stage->fixtures.at(1);
    select(1);
    const QPoint at = views->pixelOf(head);
    const QVector3D offset = views->controller()->camera()->offset;
    QTest::mousePress(views->main, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(views->controller()->dragState(), 2);
    dragMove(views->main, at + QPoint(40, 0), Qt::RightButton);
    QTest::mouseRelease(views->main, Qt::RightButton, Qt::NoModifier, at + QPoint(40, 0));
    QCOMPARE(undoStack()->count(), 0);
    QVERIFY(views->controller()->camera()->offset.x() > offset.x());
}

void tst_VscaViewControl::mouseWaitsWhileTheRenderLockIsHeld()
{
    const QPoint at = views->pixelOf(stage->fixtures.at(2));
    // The click is handled in this same thread, so a handler that blocked on the lock would never
    // return and unlockRender() would never be reached. It has to give up instead, which leaves
    // the selection empty.
    lockRender();
    QTest::mouseClick(views->main, Qt::LeftButton, Qt::NoModifier, at);
    unlockRender();
    QVERIFY(stage->project->selection.isEmpty());
    // The same click at the same pixel now selects, so it was the lock, not the position, that
    // held the first one back.
    QTest::mouseClick(views->main, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(stage->project->selection, QList<CVscaObject *>{stage->fixtures.at(2)});
}

void tst_VscaViewControl::altAimsSelectedFixturesWithoutUndo()
{
    select(0);
    CVscaFixture *head = stage->fixtures.at(0);
    CVscaFixture *other = stage->fixtures.at(2);
    const QVector3D before = head->rotation;
    const QVector3D otherBefore = other->rotation;
    // Aimed at the middle head, where the picking buffer holds a depth.
    const QPoint floor = views->pixelOf(stage->fixtures.at(1));
    // The press is made away from the target, so the aiming has to come from the move that
    // follows.
    QTest::mousePress(views->main, Qt::LeftButton, Qt::AltModifier, QPoint(400, 470));
    QVERIFY(views->controller()->pickingBuffer()->pixel(floor.x(), floor.y()) != 0.0f);
    dragMove(views->main, floor, Qt::LeftButton, Qt::AltModifier);
    QTest::mouseRelease(views->main, Qt::LeftButton, Qt::AltModifier, floor);
    QVERIFY(head->rotation != before);
    // Head 2 isn't selected and must keep its rotation, although it hangs in the same picture.
    QCOMPARE(other->rotation, otherBefore);
    // Aiming sets the rotation and leaves the matrices to the next update, which needs this flag
    // to notice the change.
    QVERIFY(stage->project->matricesDirty);
    QCOMPARE(undoStack()->count(), 0);
}

void tst_VscaViewControl::wheelNotchMovesTheCamera()
{
    CCamera *camera = views->controller()->camera();
    const QVector3D offset = camera->offset;
    const QPoint at(400, 250);
    // 120 is the angle of one wheel notch in Qt's eighths of a degree; the empty point is the
    // pixel movement, which a plain mouse doesn't report.
    QWheelEvent wheel(at, views->main->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(views->main, &wheel);
    // One notch forward takes 60 off z, half a unit for each unit of the angle.
    QCOMPARE(camera->offset.z(), offset.z() - 60.0f);
}

void tst_VscaViewControl::objectSnappingPlacesBoxesFaceToFace()
{
    // Box a (centre 0, half 50) moved by 135 along x comes within 25 of the
    // face of b at 200: it is placed against it.
    const CBoundingBox a(QVector3D(0, 0, 0), QVector3D(50, 50, 50));
    const CBoundingBox b(QVector3D(300, 0, 0), QVector3D(100, 100, 100));
    // Moved by 135, a's right face is at 185 and b's left face at 200. The gap of 15 is within 25,
    // so the movement becomes 150. Moved by 100, the face is at 150 and the gap of 50 is too wide.
    QCOMPARE(CViewController::snapToBox(QVector3D(135, 0, 0), a, b, QVector3D(), 25).x(), 150.0f);
    // Too far: unchanged.
    QCOMPARE(CViewController::snapToBox(QVector3D(100, 0, 0), a, b, QVector3D(), 25).x(), 100.0f);
    // Beside the other box on another axis: unchanged.
    const CBoundingBox aside(QVector3D(300, 500, 0), QVector3D(100, 100, 100));
    // On x the gap is again 15, but in y this box spans 400 to 600 and a spans -50 to 50. They
    // would never touch, so nothing snaps.
    QCOMPARE(CViewController::snapToBox(QVector3D(135, 0, 0), a, aside, QVector3D(), 25).x(), 135.0f);
}

void tst_VscaViewControl::commandSkipsDeletedObjects()
{
    // On the heap, so that it can be deleted while the command on the undo stack still lists it.
    auto *gone = new CVscaObject();
    CVscaObject kept;
    // Starts from the object's own transform and changes only the position, so the other values
    // stay what they were.
    SObjectTransform t = ChangeObjectTransformCommand::transformOf(&kept);
    t.position = QVector3D(5, 6, 7);
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{gone, &kept},
                                                     QList<SObjectTransform>{t, t}));
    // From here the command has to notice that its first object is gone, skip it and still treat
    // the second one.
    delete gone;
    undoStack()->undo();
    // The command was handed only new transforms, so the old position must have been read from the
    // object by the command itself.
    QCOMPARE(kept.position, QVector3D());
    undoStack()->redo();
    QCOMPARE(kept.position, QVector3D(5, 6, 7));
    // Emptied while `kept` still exists, so no command listing it outlives this function.
    clearUndoStack();
}

void tst_VscaViewControl::presets_data()
{
    // Angles in degrees. The comparison doesn't wrap around, so a preset storing -10 instead of
    // 350 would fail although the view is the same.
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");
    QTest::newRow("F1 default") << int(Qt::Key_F1) << 350.0f << 0.0f;
    QTest::newRow("F2 from above") << int(Qt::Key_F2) << -90.0f << 0.0f;
    QTest::newRow("F3 front") << int(Qt::Key_F3) << 0.0f << 0.0f;
    QTest::newRow("F4 yaw 90") << int(Qt::Key_F4) << 0.0f << 90.0f;
    QTest::newRow("F5 yaw 180") << int(Qt::Key_F5) << 0.0f << 180.0f;
    QTest::newRow("F6 yaw 270") << int(Qt::Key_F6) << 0.0f << 270.0f;
}

void tst_VscaViewControl::presets()
{
    QFETCH(int, key);
    QFETCH(float, pitch);
    QFETCH(float, yaw);
    CCamera *camera = views->controller()->camera();
    // Values that no preset uses (about 57 and 115 degrees), so a key that did nothing can't pass.
    camera->pitch = 1.0f;
    camera->yaw = 2.0f;
    QTest::keyClick(views->main, Qt::Key(key));
    // The camera holds radians; they are converted before the comparison.
    QVERIFY(qAbs(qRadiansToDegrees(camera->pitch) - pitch) < 1e-3f);
    QVERIFY(qAbs(qRadiansToDegrees(camera->yaw) - yaw) < 1e-3f);
}

void tst_VscaViewControl::sideViewsDrawWireframes()
{
    // Every head selected (they hide each other in the right view), the
    // side views zoomed in on them; the room is drawn in white.
    for (CVscaFixture *f : stage->fixtures)
        f->setSelected(true, true);
    settle();
    // Read from the settings rather than written here, so the test follows a changed selection
    // colour.
    const QColor selection = QColor::fromRgb(CEngineSettings::instance().selectionColor);
    for (OpenGLWidget *side : views->sides) {
        CCamera *camera = side->viewController()->camera();
        camera->orthoReference.setZ(300.0f);
        // The heads hang at 400: the front and right views look at them.
        if (side->viewKind() != 1)
            camera->offset.setY(-400.0f);
        // The preset glides into place over a few frames.
        QImage image;
        // A grab draws a frame, so the loop moves the camera along; only the last picture is kept
        // for counting.
        for (int i = 0; i < 30; ++i)
            image = side->grabFramebuffer();
        // Handed over before the checks, so the picture is there to look at when one of them
        // fails.
        testsupport::TestScreenshots::keep(image, QStringLiteral("vsca_side_%1.png").arg(side->viewKind()));
        const int white = viewTestCount(image, [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; });
        // Within 40 in each channel, since blending at the edges of thin lines shifts the colour a
        // little.
        const int selected = viewTestCount(image, [&](QRgb c) {
            return qAbs(qRed(c) - selection.red()) < 40 && qAbs(qGreen(c) - selection.green()) < 40
                   && qAbs(qBlue(c) - selection.blue()) < 40;
        });
        QVERIFY2(white > 20, qPrintable(QStringLiteral("view %1: %2 white pixels").arg(side->viewKind()).arg(white)));
        QVERIFY2(selected > 20,
                 qPrintable(QStringLiteral("view %1: %2 selected pixels").arg(side->viewKind()).arg(selected)));
    }
}

void tst_VscaViewControl::screenshotOfSelectedHeadWithGizmo()
{
    select(1);
    const QImage image = views->main->grabFramebuffer();
    // Kept before the colours are counted, for the same reason as in the side views.
    testsupport::TestScreenshots::keep(image, QStringLiteral("vsca_gizmo.png"));
    // The translate gizmo's red, green and blue handles.
    QVERIFY(viewTestCount(image, [](QRgb c) { return qRed(c) > qGreen(c) + 100 && qRed(c) > qBlue(c) + 100; }) > 20);
    // A channel has to lead both others by more than 100, which leaves out white, grey and other
    // mixed colours whatever their brightness.
    QVERIFY(viewTestCount(image, [](QRgb c) { return qGreen(c) > qRed(c) + 100 && qGreen(c) > qBlue(c) + 100; }) > 20);
    QVERIFY(viewTestCount(image, [](QRgb c) { return qBlue(c) > qRed(c) + 100 && qBlue(c) > qGreen(c) + 100; }) > 5);
}

VSCA_TEST_MAIN(tst_VscaViewControl)
#include "tst_vscaviewcontrol.moc"
