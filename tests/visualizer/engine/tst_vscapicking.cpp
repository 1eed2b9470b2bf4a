// Picking queries on read-back images: colour ids to objects (owners of model
// parts, selectable or not), rubber-band rectangles in both directions, gizmo
// handles and depths; positions outside the view answer nothing.

#include "../scene/VscaSceneTestSupport.h"

#include "CPickingBuffer.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A 6 x 4 view of three objects (the third not selectable): codes per
// pixel, row by row; depth = 0.1 x code, 0.5 on the gizmo handles.
struct PickingTestScene
{
    // Fills both images from one code table, so that a pixel's colour and its depth always belong
    // together.
    PickingTestScene()
    {
        fixture = std::make_unique<CVscaObject>();
        part = std::make_unique<CVscaObject>();
        hidden = std::make_unique<CVscaObject>();
        // Code 3 stands for this object, so pixels with code 3 must not be picked although they
        // hit something.
        hidden->selectable = false;
        // A code is the index in this list plus one, because 0 is the background: code 2 is
        // objects[1], the part.
        objects = {fixture.get(), part.get(), hidden.get()};
        // Codes 4 and 9 lie beyond the three objects. The three values near the top of the 24-bit
        // range are the gizmo handles, 0xFFFFFE for axis 1 down to 0xFFFFFC for axis 3.
        const quint32 codes[4][6] = {{0, 1, 1, 0, 0, 0},
                                     {0, 1, 2, 2, 0xFFFFFE, 0xFFFFFD},
                                     {3, 3, 0, 2, 0xFFFFFC, 9},
                                     {0, 0, 0, 4, 4, 0}};
        colours = QImage(6, 4, QImage::Format_RGB32);
        depths = QImage(6, 4, QImage::Format_ARGB32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The code fills the 24 colour bits and the top byte is set to full alpha, which a
                // reader has to mask off.
                colours.setPixel(x, y, 0xFF000000u | codes[y][x]);
                const float d = codes[y][x] < 10 ? 0.1f * float(codes[y][x]) : 0.5f;
                quint32 bits;
                // The depth image carries the raw bits of a float in each pixel, not a colour.
                // Format_ARGB32 keeps all 32 bits as they are.
                std::memcpy(&bits, &d, sizeof bits);
                depths.setPixel(x, y, bits);
            }
        }
    }
    // These own the objects. The list below holds plain pointers to them, so the scene must
    // outlive a buffer that was given the list.
    std::unique_ptr<CVscaObject> fixture, part, hidden;
    QList<CVscaObject *> objects;
    QImage colours;
    QImage depths;
};

} // namespace

class tst_VscaPicking : public QObject
{
    Q_OBJECT

private slots:
    void objectAt_data();
    void objectAt();
    void objectsInRect_data();
    void objectsInRect();
    void gizmoAxisAt_data();
    void gizmoAxisAt();
    void depthAt_data();
    void depthAt();
};

void tst_VscaPicking::objectAt_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("expected"); // index into the objects, -1 none, -2 the fixture

    QTest::newRow("background") << QPoint(0, 0) << -1;
    QTest::newRow("first object") << QPoint(1, 0) << 0;
    QTest::newRow("second object") << QPoint(2, 1) << 1;
    QTest::newRow("not selectable") << QPoint(0, 2) << -1;
    QTest::newRow("code beyond the list") << QPoint(5, 2) << -1;
    QTest::newRow("last code beyond the list") << QPoint(3, 3) << -1;
    QTest::newRow("gizmo handle is no object") << QPoint(4, 1) << -1;
    // Both "part of" rows click the same pixel with code 2. The test reads the row's name to
    // decide on an owner and whether it can be selected, so renaming a row changes what it tests.
    QTest::newRow("part of a selectable fixture") << QPoint(3, 2) << -2;
    QTest::newRow("part of a locked fixture") << QPoint(3, 2) << -1;
    QTest::newRow("left of the view") << QPoint(-1, 1) << -1;
    QTest::newRow("right of the view") << QPoint(6, 1) << -1;
    QTest::newRow("above the view") << QPoint(1, -1) << -1;
    QTest::newRow("below the view") << QPoint(1, 4) << -1;
}

void tst_VscaPicking::objectAt()
{
    QFETCH(QPoint, at);
    QFETCH(int, expected);
    VscaTest::TestHost host;
    PickingTestScene scene;
    // Code 2 is a model part of a fixture (selectable or not): a click on
    // it answers the fixture, or nothing.
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("Pick.fxl2"), 1));
    std::unique_ptr<CVscaFixture> fixture(VscaTest::makeFixture(profile.get()));
    const QByteArray tag = QTest::currentDataTag();
    // Only the locked row makes the fixture unselectable; the part itself stays selectable, so the
    // owner must be what decides.
    fixture->selectable = tag != "part of a locked fixture";
    if (tag.startsWith("part of"))
        scene.part->ownerFixture = fixture.get();
    // No OpenGL functions are passed, since the queries work on images handed over by setReadBack.
    // The size must match the 6 x 4 images.
    CPickingBuffer buffer(nullptr, 6, 4);
    buffer.setReadBack(scene.colours, scene.depths, scene.objects);
    // -2 stands for the owning fixture, other negative numbers for no object, and the rest are
    // indices into the scene's list.
    CVscaObject *want = expected == -2 ? fixture.get() : expected < 0 ? nullptr : scene.objects.at(expected);
    QCOMPARE(buffer.objectAt(at.x(), at.y()), want);
}

void tst_VscaPicking::objectsInRect_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<int>>("expected");

    // Samples lie at x 0, 2, 4 and y 0, 2. They meet codes 1 and 3 and one handle, and since code
    // 3 is not selectable only object 0 is left.
    QTest::newRow("whole view, every second pixel") << QPoint(0, 0) << QPoint(5, 3) << QList<int>{0};
    // Starting at x 1 moves the samples to x 1, 3, 5, which now meet code 2 at (3, 2) as well.
    QTest::newRow("odd columns") << QPoint(1, 0) << QPoint(5, 3) << QList<int>{0, 1};
    // The walk starts at (5, 3) and goes backwards over y 3, 1 and x 5, 3, 1. Code 2 at (3, 1)
    // comes before code 1 at (1, 1), hence the turned order.
    QTest::newRow("reversed, same samples") << QPoint(5, 3) << QPoint(1, 1) << QList<int>{1, 0};
    QTest::newRow("one pixel wide") << QPoint(1, 0) << QPoint(1, 3) << QList<int>{0};
    QTest::newRow("outside") << QPoint(10, 10) << QPoint(20, 20) << QList<int>{};
}

void tst_VscaPicking::objectsInRect()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<int>, expected);
    PickingTestScene scene;
    CPickingBuffer buffer(nullptr, 6, 4);
    buffer.setReadBack(scene.colours, scene.depths, scene.objects);
    QList<CVscaObject *> want;
    for (int i : expected)
        want << scene.objects.at(i);
    // The lists are compared with their order, and an object hit by several samples must appear
    // once.
    QCOMPARE(buffer.objectsInRect(from, to), want);
}

void tst_VscaPicking::gizmoAxisAt_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("axis");

    QTest::newRow("axis 1") << QPoint(4, 1) << 1;
    QTest::newRow("axis 2") << QPoint(5, 1) << 2;
    QTest::newRow("axis 3") << QPoint(4, 2) << 3;
    QTest::newRow("object") << QPoint(1, 0) << 0;
    // A position outside answers 0, the same as a pixel without a handle.
    QTest::newRow("outside") << QPoint(4, -1) << 0;
}

void tst_VscaPicking::gizmoAxisAt()
{
    QFETCH(QPoint, at);
    QFETCH(int, axis);
    PickingTestScene scene;
    CPickingBuffer buffer(nullptr, 6, 4);
    buffer.setReadBack(scene.colours, scene.depths, scene.objects);
    QCOMPARE(buffer.gizmoAxisAt(at.x(), at.y()), axis);
}

void tst_VscaPicking::depthAt_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<float>("depth");

    QTest::newRow("background") << QPoint(0, 0) << 0.0f;
    // 0.1f times 3 need not equal 0.3f to the last bit; QCOMPARE allows floats a small relative
    // difference.
    QTest::newRow("object 3") << QPoint(0, 2) << 0.3f;
    QTest::newRow("handle") << QPoint(4, 1) << 0.5f;
    QTest::newRow("outside") << QPoint(6, 0) << 0.0f;
    QTest::newRow("negative") << QPoint(-3, -3) << 0.0f;
}

void tst_VscaPicking::depthAt()
{
    QFETCH(QPoint, at);
    QFETCH(float, depth);
    PickingTestScene scene;
    CPickingBuffer buffer(nullptr, 6, 4);
    buffer.setReadBack(scene.colours, scene.depths, scene.objects);
    QCOMPARE(buffer.pixel(at.x(), at.y()), depth);
}

VSCA_TEST_MAIN(tst_VscaPicking)
#include "tst_vscapicking.moc"
