// The transform command: merged drags undone exactly, orientation, size and
// scale rules, locked objects; and the line layout built on it.

#include "VscaSceneTestSupport.h"

#include "CEngineObject3D.h"
#include "CVscaPositionLayouts.h"
#include "ChangeObjectTransformCommand.h"
#include "INodeObserver.h"
#include "KvlUndoStack.h"
#include "Mesh.h"
#include "VscaLocks.h"

#include <QUndoStack>

#include <cmath>
#include <QtTest>

using namespace VscaTest;

namespace {

// Watches what is sent while a command runs. The tests only create it and never register it, so
// its existence is enough to receive events, and it must be created after the setup whose events
// shouldn't count.
class TransformTestEvents : public INodeObserver
{
public:
    void onNodeEvent(CVscaObject *, int event) override
    {
        if (event == GeometryChanged)
            ++geometry;
        // Both flags stay set once a lock was seen held during any event. renderHeld therefore
        // means at least one event came under the render lock, and a false dmxHeld means that none
        // came under the DMX-update lock.
        renderHeld = renderHeld || !isRenderUnlocked();
        dmxHeld = dmxHeld || !isDmxUpdateUnlocked();
    }
    int geometry = 0;
    bool renderHeld = false;
    bool dmxHeld = false;
};

// Builds the target of one object. A scale of -1 in all parts stands for "not given" and leaves
// the object's scale alone; orientation and size keep the defaults of SObjectTransform.
SObjectTransform transformTestAt(const QVector3D &position, const QVector3D &rotation = QVector3D(),
                                 const QVector3D &scale = QVector3D(-1, -1, -1))
{
    SObjectTransform t;
    t.position = position;
    t.rotation = rotation;
    t.scale = scale;
    return t;
}

// Position and rotation rounded to hundredths ("-0" written as "0").
QString transformTestRounded(const CVscaObject *o)
{
    auto round = [](const QVector3D &v) {
        QStringList parts;
        for (int i = 0; i < 3; ++i) {
            // Layouts that use angles leave tiny remainders, for example -0.001 instead of 0.
            // Rounding that gives -0, which compares equal to 0.0 and is replaced on the next
            // line.
            const double r = std::round(double(v[i]) * 100.0) / 100.0;
            parts << QString::number(r == 0.0 ? 0.0 : r);
        }
        return parts.join(QLatin1Char(','));
    };
    return QStringLiteral("p%1 r%2").arg(round(o->position), round(o->rotation));
}

// Unlike transformTestRounded() it doesn't round and includes the scale, so it suits the check
// that undo brings back the same values.
QString transformTestState(const CVscaObject *o)
{
    return QStringLiteral("p%1 r%2 s%3").arg(formatVector3D(o->position), formatVector3D(o->rotation),
                                             formatVector3D(o->scale));
}

} // namespace

class tst_VscaTransform : public QObject
{
    Q_OBJECT

private slots:
    // Commands hold pointers to objects that live only as long as one test or data row. Clearing
    // on both sides keeps a leftover step from being counted, undone or merged in the next one.
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }
    void dragUndoneExactly();
    void applied_data();
    void applied();
    void lockedObjectsStay();
    void differentOrderDoesNotMerge();
    void lineLayouts_data();
    void lineLayouts();
    void shapeLayouts_data();
    void shapeLayouts();
    void matrixRefusesOtherCounts_data();
    void matrixRefusesOtherCounts();
    void repeatedCircleOneStep();
};

// Forty moves of the same two objects, as a drag would push them, must end as one step whose undo
// returns to the state before the first move.
void tst_VscaTransform::dragUndoneExactly()
{
    CVscaObject a;
    CVscaObject b;
    a.position = QVector3D(1, 2, 3);
    a.rotation = QVector3D(10, 20, 30);
    // Brings the orientation in line with the rotation just set, so that the copy taken below is a
    // meaningful value to return to.
    a.updateTransform();
    a.scale = QVector3D(2, 2, 2);
    b.position = QVector3D(-5, 0, 5);
    const QString before = transformTestState(&a) + QLatin1Char('|') + transformTestState(&b);
    const QQuaternion orientation = a.orientation;
    TransformTestEvents events;
    const int steps = undoStack()->count();
    // Each round gives new absolute positions, not offsets, so the last one leaves a at x = 40.
    for (int i = 1; i <= 40; ++i)
        pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{&a, &b},
                                                         {transformTestAt(QVector3D(i, 0, 0), QVector3D(0, i, 0)),
                                                          transformTestAt(QVector3D(0, i, 0))}));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(a.position, QVector3D(40, 0, 0));
    // One event for each push, not for each object: 40 pushes with two objects give 40.
    QCOMPARE(events.geometry, 40);
    // The change is made under the render lock, while the DMX-update lock has to stay free
    // throughout.
    QVERIFY(events.renderHeld);
    QVERIFY(!events.dmxHeld);
    undoLast();
    // Fails if merging kept a later starting point: undo would then stop at an intermediate step
    // such as x = 39.
    QCOMPARE(transformTestState(&a) + QLatin1Char('|') + transformTestState(&b), before);
    QVERIFY(qFuzzyCompare(a.orientation, orientation));
    QVERIFY(isRenderUnlocked());
}

void tst_VscaTransform::applied_data()
{
    QTest::addColumn<QQuaternion>("orientation");
    QTest::addColumn<QVector3D>("scale");
    QTest::addColumn<QVector3D>("size");
    QTest::addColumn<QVector3D>("scaleAfter");
    QTest::addColumn<bool>("ownOrientation");

    const QVector3D none(-1, -1, -1);
    // An identity orientation counts as not given, so the orientation is worked out from the
    // rotation of 0, 90, 0 that applied() uses.
    QTest::newRow("identity orientation") << QQuaternion() << QVector3D(1, 1, 1) << none << QVector3D(1, 1, 1) << false;
    // An orientation other than identity is taken as it is and wins over the one the rotation
    // would give.
    QTest::newRow("own orientation") << QQuaternion::fromAxisAndAngle(0, 1, 0, 33) << QVector3D(1, 1, 1) << none
                                     << QVector3D(1, 1, 1) << true;
    // The size is divided by the mesh's box of 100 x 25 x 50: 200 / 100 = 2, 100 / 25 = 4 and 50 /
    // 50 = 1.
    QTest::newRow("size instead of scale") << QQuaternion() << none << QVector3D(200, 100, 50) << QVector3D(2, 4, 1)
                                           << false;
    // With neither scale nor size the object keeps the 3, 3, 3 it had before.
    QTest::newRow("neither") << QQuaternion() << none << none << QVector3D(3, 3, 3) << false;
    // Parts of a scale below 0.1 are raised to 0.1, each on its own; the 1 and the 2 stay.
    QTest::newRow("small scale raised") << QQuaternion() << QVector3D(0.05f, 1, 2) << none << QVector3D(0.1f, 1, 2)
                                        << false;
}

void tst_VscaTransform::applied()
{
    QFETCH(QQuaternion, orientation);
    QFETCH(QVector3D, scale);
    QFETCH(QVector3D, size);
    QFETCH(QVector3D, scaleAfter);
    QFETCH(bool, ownOrientation);

    CVscaObject3D o;
    // Differs from every scale a row asks for, so a kept scale can't be confused with one that was
    // set.
    o.scale = QVector3D(3, 3, 3);
    Mesh mesh;
    // The box is what a requested size is measured against, so the engine object below must carry
    // this mesh before the command is pushed.
    mesh.setBoundingBox(CBoundingBox::fromMinMax(QVector3D(0, 0, 0), QVector3D(100, 25, 50)));
    auto *engine = new CEngineObject3D(&o);
    engine->setMesh(&mesh);
    o.setEngineObject(engine);
    SObjectTransform t = transformTestAt(QVector3D(1, 1, 1), QVector3D(0, 90, 0), scale);
    t.orientation = orientation;
    t.size = size;
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Apply"), QList<CVscaObject *>{&o}, {t}));
    QCOMPARE(o.scale, scaleAfter);
    // A given orientation must arrive unchanged. One calculated from the angles is compared with a
    // tolerance.
    if (ownOrientation)
        QCOMPARE(o.orientation, orientation);
    else
        QVERIFY(qFuzzyCompare(o.orientation, CVscaObject::orientationFromEuler(QVector3D(0, 90, 0))));
    undoLast();
    QCOMPARE(o.scale, QVector3D(3, 3, 3));
    QCOMPARE(o.rotation, QVector3D());
    // The mesh is declared after the object and so destroyed before it. Detaching here keeps the
    // object from still having an engine object that points to a mesh already gone.
    o.setEngineObject(nullptr);
}

// A locked object is skipped when the command is applied and when it is undone, but the command
// still runs and sends its event both times.
void tst_VscaTransform::lockedObjectsStay()
{
    CVscaObject o;
    o.locked = true;
    o.position = QVector3D(7, 7, 7);
    TransformTestEvents events;
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{&o},
                                                     {transformTestAt(QVector3D(1, 2, 3))}));
    QCOMPARE(o.position, QVector3D(7, 7, 7));
    QCOMPARE(events.geometry, 1);
    undoLast();
    QCOMPARE(o.position, QVector3D(7, 7, 7));
    QCOMPARE(events.geometry, 2);
}

// Transforms belong to objects by their place in the list. The same objects in another order are
// therefore a different command, and merging the two would mix up their targets.
void tst_VscaTransform::differentOrderDoesNotMerge()
{
    CVscaObject a;
    CVscaObject b;
    const int steps = undoStack()->count();
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{&a, &b},
                                                     {transformTestAt(QVector3D(1, 0, 0)), transformTestAt(QVector3D())}));
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{&b, &a},
                                                     {transformTestAt(QVector3D(2, 0, 0)), transformTestAt(QVector3D())}));
    QCOMPARE(undoStack()->count(), steps + 2);
}

void tst_VscaTransform::lineLayouts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector3D>("v");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("expected");
    // In mode 1 the vector is the step between neighbours. Centred, the row begins half of 3 x 50
    // before the origin, at -75, and goes on to -25 and 25.
    QTest::newRow("spacing, centred") << 3 << QVector3D(50, 0, 0) << 1 << true
                                      << "p-75,0,0 r0,0,0|p-25,0,0 r0,0,0|p25,0,0 r0,0,0";
    // In mode 0 the vector is the whole length, shared among the gaps: 300 over 3 gaps puts four
    // objects 100 apart.
    QTest::newRow("total length") << 4 << QVector3D(300, 0, 0) << 0 << false
                                  << "p0,0,0 r0,0,0|p100,0,0 r0,0,0|p200,0,0 r0,0,0|p300,0,0 r0,0,0";
    // Mode 2 spreads the vector over the rotations and leaves the positions: 90 over two gaps
    // gives 0, 45 and 90.
    QTest::newRow("fan of rotations") << 3 << QVector3D(0, 90, 0) << 2 << false
                                      << "p0,0,0 r0,0,0|p0,0,0 r0,45,0|p0,0,0 r0,90,0";
    // A single object has no neighbour, so the step of 50 has no effect.
    QTest::newRow("one object") << 1 << QVector3D(50, 0, 0) << 1 << false << "p0,0,0 r0,0,0";
}

void tst_VscaTransform::lineLayouts()
{
    QFETCH(int, count);
    QFETCH(QVector3D, v);
    QFETCH(int, mode);
    QFETCH(bool, centred);
    QFETCH(QString, expected);
    TestHost host;
    CVscaProject::setCurrent(new CVscaProject());
    QList<CVscaObject *> objects;
    // These objects are never added to the project, so the test owns them and deletes them at the
    // end.
    for (int i = 0; i < count; ++i)
        objects << new CVscaObject();
    CVscaPositionLayouts::layoutLine(CVscaProject::current(), objects, v, mode, centred);
    QStringList seen;
    for (CVscaObject *o : objects)
        seen << QStringLiteral("p%1 r%2").arg(formatVector3D(o->position), formatVector3D(o->rotation));
    QCOMPARE(seen.join(QLatin1Char('|')), expected);
    // The layout's undo step still points to the objects, so it has to go before they are deleted.
    clearUndoStack();
    qDeleteAll(objects);
}

void tst_VscaTransform::shapeLayouts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector3D>("centre");
    // For circle and star the three parts are the radii a, b and c, with -1 for one that isn't
    // used. For the other shapes they are width, height and depth.
    QTest::addColumn<QVector3D>("values");
    QTest::addColumn<QString>("expected");
    const QVector3D origin;
    // Four objects are 90 degrees apart, starting on the positive x axis. The rotation of 30 set
    // by shapeLayouts() survives.
    QTest::newRow("circle b") << "circle" << 4 << origin << QVector3D(-1, 100, -1)
                              << "p100,0,0 r0,0,30|p0,0,100 r0,0,30|p-100,0,0 r0,0,30|p0,0,-100 r0,0,30";
    // The centre's y of 50 plus and minus the radius 10 gives 60 and 40. Here the initial 30 is
    // replaced by zero.
    QTest::newRow("circle a resets rotations") << "circle" << 2 << QVector3D(0, 50, 0) << QVector3D(10, -1, -1)
                                               << "p0,60,0 r0,0,0|p0,40,0 r0,0,0";
    QTest::newRow("circle c") << "circle" << 2 << origin << QVector3D(-1, -1, 10) << "p10,0,0 r0,0,30|p-10,0,0 r0,0,30";
    // Positions are as for circle b, but each object is also turned with its place on the ring, by
    // -90 degrees per step.
    QTest::newRow("star b") << "star" << 4 << origin << QVector3D(-1, 100, -1)
                            << "p100,0,0 r0,0,0|p0,0,100 r0,-90,0|p-100,0,0 r0,-180,0|p0,0,-100 r0,-270,0";
    QTest::newRow("star a") << "star" << 2 << origin << QVector3D(10, -1, -1) << "p0,10,0 r180,0,0|p0,-10,0 r360,0,0";
    // A single object goes to the centre whatever the radii are, and keeps its rotation.
    QTest::newRow("circle of one") << "circle" << 1 << origin << QVector3D(100, 100, 100) << "p0,0,0 r0,0,30";
    // Values: columns, rows, then width, height, depth in the next rows' data.
    QTest::newRow("matrix 3 x 2") << "matrix" << 6 << QVector3D(0, 100, 0) << QVector3D(200, 100, 0)
                                  << "p-100,50,0 r0,0,0|p0,50,0 r0,0,0|p100,50,0 r0,0,0|"
                                     "p-100,150,0 r0,0,0|p0,150,0 r0,0,0|p100,150,0 r0,0,0";
    // With one column the width has nothing to spread over and x stays at the centre. Height and
    // depth both run along the rows, from -50 to 50 and from -20 to 20.
    QTest::newRow("matrix one column") << "matrix" << 2 << origin << QVector3D(200, 100, 40)
                                       << "p0,-50,-20 r0,0,0|p0,50,20 r0,0,0";
    // Starts at the corner with the smallest x and z and walks round: four corners and one object
    // in the middle of each side. The rotations are reset.
    QTest::newRow("rectangle 8") << "rectangle" << 8 << origin << QVector3D(400, 0, 200)
                                 << "p-200,0,-100 r0,0,0|p0,0,-100 r0,0,0|p200,0,-100 r0,0,0|p200,0,0 r0,0,0|"
                                    "p200,0,100 r0,0,0|p0,0,100 r0,0,0|p-200,0,100 r0,0,0|p-200,0,0 r0,0,0";
    // Too few for all corners, so the two objects take the first two in walking order.
    QTest::newRow("rectangle 2") << "rectangle" << 2 << origin << QVector3D(400, 0, 200)
                                 << "p-200,0,-100 r0,0,0|p200,0,-100 r0,0,0";
    // All four corners are filled first; the fifth object goes to the middle of the first side.
    QTest::newRow("rectangle 5") << "rectangle" << 5 << origin << QVector3D(400, 0, 200)
                                 << "p-200,0,-100 r0,0,0|p0,0,-100 r0,0,0|p200,0,-100 r0,0,0|"
                                    "p200,0,100 r0,0,0|p-200,0,100 r0,0,0";
}

void tst_VscaTransform::shapeLayouts()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QVector3D, centre);
    QFETCH(QVector3D, values);
    QFETCH(QString, expected);
    TestHost host;
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    // The layouts take their centre from the project, so this must be set before one is called.
    project->frameLocalCentre = centre;
    QList<CVscaObject *> objects;
    for (int i = 0; i < count; ++i) {
        objects << new CVscaObject();
        // A start value other than zero shows whether a layout keeps rotations or resets them.
        objects.last()->rotation = QVector3D(0, 0, 30);
    }
    // Columns and rows aren't part of the data: six objects mean 3 x 2 and any other count means 1
    // x 2. A new matrix row with another count needs its own case here.
    if (kind == QLatin1String("circle"))
        CVscaPositionLayouts::layoutCircle(project, objects, values.x(), values.y(), values.z());
    else if (kind == QLatin1String("star"))
        CVscaPositionLayouts::layoutStar(project, objects, values.x(), values.y(), values.z());
    else if (kind == QLatin1String("matrix"))
        QVERIFY(CVscaPositionLayouts::layoutMatrix(project, objects, count == 6 ? 3 : 1, count == 6 ? 2 : 2,
                                                   values.x(), values.y(), values.z()));
    else
        CVscaPositionLayouts::layoutRectangle(project, objects, values.x(), values.z());
    QStringList seen;
    for (CVscaObject *o : objects)
        seen << transformTestRounded(o);
    QCOMPARE(seen.join(QLatin1Char('|')), expected);
    clearUndoStack();
    qDeleteAll(objects);
}

void tst_VscaTransform::matrixRefusesOtherCounts_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Columns times rows must equal the four objects exactly. The rows try 6, 2 and 0 places.
    QTest::newRow("more places than objects") << 3 << 2;
    QTest::newRow("fewer places than objects") << 2 << 1;
    QTest::newRow("no columns") << 0 << 4;
}

void tst_VscaTransform::matrixRefusesOtherCounts()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    TestHost host;
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    QList<CVscaObject *> objects;
    for (int i = 0; i < 4; ++i) {
        objects << new CVscaObject();
        // Distinct positions, so that an object moved in spite of the refusal would be noticed.
        objects.last()->position = QVector3D(float(i), 7, 7);
    }
    const int steps = undoStack()->count();
    QVERIFY(!CVscaPositionLayouts::layoutMatrix(project, objects, columns, rows, 100, 100, 100));
    // A refusal is more than the returned false: no step may appear on the undo stack and no
    // object may move.
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(objects.at(3)->position, QVector3D(3, 7, 7));
    qDeleteAll(objects);
}

void tst_VscaTransform::repeatedCircleOneStep()
{
    TestHost host;
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    QList<CVscaObject *> objects;
    for (int i = 0; i < 3; ++i) {
        objects << new CVscaObject();
        objects.last()->position = QVector3D(float(i), 1, 2);
    }
    const int steps = undoStack()->count();
    // Five layouts with radii from 10 to 50. These values are exact as float, so the loop does
    // reach 50.
    for (float radius = 10; radius <= 50; radius += 10)
        CVscaPositionLayouts::layoutCircle(project, objects, -1, radius, -1);
    QCOMPARE(undoStack()->count(), steps + 1);
    // The first object sits at angle zero, so it shows the last radius directly in x.
    QCOMPARE(objects.first()->position, QVector3D(50, 0, 0));
    undoLast();
    // Undo must lead back to the positions before the first circle, not to the one with radius 40.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(objects.at(i)->position, QVector3D(float(i), 1, 2));
    // The undone step is still kept for redo and points to the objects, so the stack is cleared
    // before they are deleted.
    clearUndoStack();
    qDeleteAll(objects);
}

VSCA_TEST_MAIN(tst_VscaTransform)
#include "tst_vscatransform.moc"
