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
#include <QtTest>

using namespace VscaTest;

namespace {

class TransformTestEvents : public INodeObserver
{
public:
    void onNodeEvent(CVscaObject *, int event) override
    {
        if (event == GeometryChanged)
            ++geometry;
        renderHeld = renderHeld || !isRenderUnlocked();
        dmxHeld = dmxHeld || !isDmxUpdateUnlocked();
    }
    int geometry = 0;
    bool renderHeld = false;
    bool dmxHeld = false;
};

SObjectTransform transformTestAt(const QVector3D &position, const QVector3D &rotation = QVector3D(),
                                 const QVector3D &scale = QVector3D(-1, -1, -1))
{
    SObjectTransform t;
    t.position = position;
    t.rotation = rotation;
    t.scale = scale;
    return t;
}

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
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }
    void dragUndoneExactly();
    void applied_data();
    void applied();
    void lockedObjectsStay();
    void differentOrderDoesNotMerge();
    void lineLayouts_data();
    void lineLayouts();
};

void tst_VscaTransform::dragUndoneExactly()
{
    CVscaObject a;
    CVscaObject b;
    a.position = QVector3D(1, 2, 3);
    a.rotation = QVector3D(10, 20, 30);
    a.updateTransform();
    a.scale = QVector3D(2, 2, 2);
    b.position = QVector3D(-5, 0, 5);
    const QString before = transformTestState(&a) + QLatin1Char('|') + transformTestState(&b);
    const QQuaternion orientation = a.orientation;
    TransformTestEvents events;
    const int steps = undoStack()->count();
    for (int i = 1; i <= 40; ++i)
        pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Move"), QList<CVscaObject *>{&a, &b},
                                                         {transformTestAt(QVector3D(i, 0, 0), QVector3D(0, i, 0)),
                                                          transformTestAt(QVector3D(0, i, 0))}));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(a.position, QVector3D(40, 0, 0));
    QCOMPARE(events.geometry, 40);
    QVERIFY(events.renderHeld);
    QVERIFY(!events.dmxHeld);
    undoLast();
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
    QTest::newRow("identity orientation") << QQuaternion() << QVector3D(1, 1, 1) << none << QVector3D(1, 1, 1) << false;
    QTest::newRow("own orientation") << QQuaternion::fromAxisAndAngle(0, 1, 0, 33) << QVector3D(1, 1, 1) << none
                                     << QVector3D(1, 1, 1) << true;
    QTest::newRow("size instead of scale") << QQuaternion() << none << QVector3D(200, 100, 50) << QVector3D(2, 4, 1)
                                           << false;
    QTest::newRow("neither") << QQuaternion() << none << none << QVector3D(3, 3, 3) << false;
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
    o.scale = QVector3D(3, 3, 3);
    Mesh mesh;
    mesh.setBoundingBox(CBoundingBox::fromMinMax(QVector3D(0, 0, 0), QVector3D(100, 25, 50)));
    auto *engine = new CEngineObject3D(&o);
    engine->setMesh(&mesh);
    o.setEngineObject(engine);
    SObjectTransform t = transformTestAt(QVector3D(1, 1, 1), QVector3D(0, 90, 0), scale);
    t.orientation = orientation;
    t.size = size;
    pushUndoCommand(new ChangeObjectTransformCommand(QStringLiteral("Apply"), QList<CVscaObject *>{&o}, {t}));
    QCOMPARE(o.scale, scaleAfter);
    if (ownOrientation)
        QCOMPARE(o.orientation, orientation);
    else
        QVERIFY(qFuzzyCompare(o.orientation, CVscaObject::orientationFromEuler(QVector3D(0, 90, 0))));
    undoLast();
    QCOMPARE(o.scale, QVector3D(3, 3, 3));
    QCOMPARE(o.rotation, QVector3D());
    o.setEngineObject(nullptr);
}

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
    QTest::newRow("spacing, centred") << 3 << QVector3D(50, 0, 0) << 1 << true
                                      << "p-75,0,0 r0,0,0|p-25,0,0 r0,0,0|p25,0,0 r0,0,0";
    QTest::newRow("total length") << 4 << QVector3D(300, 0, 0) << 0 << false
                                  << "p0,0,0 r0,0,0|p100,0,0 r0,0,0|p200,0,0 r0,0,0|p300,0,0 r0,0,0";
    QTest::newRow("fan of rotations") << 3 << QVector3D(0, 90, 0) << 2 << false
                                      << "p0,0,0 r0,0,0|p0,0,0 r0,45,0|p0,0,0 r0,90,0";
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
    for (int i = 0; i < count; ++i)
        objects << new CVscaObject();
    CVscaPositionLayouts::layoutLine(CVscaProject::current(), objects, v, mode, centred);
    QStringList seen;
    for (CVscaObject *o : objects)
        seen << QStringLiteral("p%1 r%2").arg(formatVector3D(o->position), formatVector3D(o->rotation));
    QCOMPARE(seen.join(QLatin1Char('|')), expected);
    clearUndoStack();
    qDeleteAll(objects);
}

VSCA_TEST_MAIN(tst_VscaTransform)
#include "tst_vscatransform.moc"
