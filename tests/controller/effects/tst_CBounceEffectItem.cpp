/*
 * Checks bounce items first as plain numbers and then as painted pixels. The move and collide
 * tests build their items through one helper and compare positions and velocities after a single
 * call. The drawing tests paint on transparent 100 x 100 images and judge the result by the number
 * of pixels that are no longer transparent and by single sample pixels.
 */
#include <QtTest>

#include "CBounceEffectItem.h"
#include "CBounceEffectItemLinkedPoints.h"

#include <QPainter>
#include <QRgba64>

namespace {

CBounceEffectItem tstCBounceEffectItemAt(double x, double y, double vx, double vy, int size)
{
    CBounceEffectItem item;
    item.x = x;
    item.y = y;
    item.vx = vx;
    item.vy = vy;
    item.size = size;
    // Has to match size: for size 10 it is 100. The collide rows use distances of 5 (squared 25)
    // for contact and 30 (squared 900) for none.
    item.squaredReach = size * size;
    return item;
}

// Counts pixels with any alpha above zero, so a faint edge pixel counts as much as an opaque one.
// The image must be in Format_RGBA64, because its lines are read as QRgba64.
int tstCBounceEffectItemLit(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgba64 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            lit += line[x].alpha() != 0 ? 1 : 0;
    }
    return lit;
}

} // namespace

// Bounce items: edge turns, collisions and drawing of shapes and polygons.
class tst_CBounceEffectItem : public QObject
{
    Q_OBJECT

private slots:
    // The new position is x + vx * speed and is not pulled back to the edge; only the velocity
    // changes sign. Reaching 0 exactly already counts as the left edge.
    void move_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("vx");
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("newX");
        QTest::addColumn<double>("newVx");
        QTest::newRow("left edge turns") << 2.0 << -2.0 << 1 << 0.0 << 2.0;
        // 89.5 + 2 gives 91.5, and with the size of 10 that reaches 101.5, past the width of 100.
        QTest::newRow("right edge turns") << 89.5 << 2.0 << 1 << 91.5 << -2.0;
        QTest::newRow("inside keeps going") << 50.0 << 2.0 << 1 << 52.0 << 2.0;
        QTest::newRow("speed 0 stays") << 50.0 << 2.0 << 0 << 50.0 << 2.0;
        // The edge is checked even when the item does not advance, so an item outside turns round
        // at speed 0 too.
        QTest::newRow("speed 0 beyond edge turns") << -1.0 << -2.0 << 0 << -1.0 << 2.0;
        // 50 + 1.5 * 4 gives 56; the speed scales the step but leaves the stored velocity alone.
        QTest::newRow("speed scales") << 50.0 << 1.5 << 4 << 56.0 << 1.5;
    }
    void move()
    {
        QFETCH(double, x);
        QFETCH(double, vx);
        QFETCH(int, speed);
        QFETCH(double, newX);
        QFETCH(double, newVx);
        // The item stands at y 50 without vertical speed, so only the left and right edges can
        // matter.
        CBounceEffectItem item = tstCBounceEffectItemAt(x, 50, vx, 0, 10);
        item.move(100, 100, speed);
        QCOMPARE(item.x, newX);
        QCOMPARE(item.vx, newVx);
    }

    void collide_data()
    {
        QTest::addColumn<double>("bx");
        QTest::addColumn<double>("avx");
        QTest::addColumn<double>("bvx");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<double>("newAvx");
        QTest::addColumn<double>("newBvx");
        QTest::newRow("head on exchange") << 15.0 << 2.0 << -2.0 << true << -2.0 << 2.0;
        // The items are within reach but already separating. Exchanging velocities here would send
        // them back into each other.
        QTest::newRow("moving apart") << 15.0 << -2.0 << 2.0 << false << -2.0 << 2.0;
        QTest::newRow("out of reach") << 40.0 << 2.0 << -2.0 << false << 2.0 << -2.0;
        // At distance zero there is no direction to exchange velocities along, so the pair is not
        // a hit and keeps its velocities.
        QTest::newRow("same point") << 10.0 << 2.0 << -2.0 << false << 2.0 << -2.0;
    }
    void collide()
    {
        QFETCH(double, bx);
        QFETCH(double, avx);
        QFETCH(double, bvx);
        QFETCH(bool, hit);
        QFETCH(double, newAvx);
        QFETCH(double, newBvx);
        // Both items share y 10, so the contact is purely horizontal and the vertical velocities
        // must stay 0.
        CBounceEffectItem a = tstCBounceEffectItemAt(10, 10, avx, 0, 10);
        CBounceEffectItem b = tstCBounceEffectItemAt(bx, 10, bvx, 0, 10);
        QCOMPARE(CBounceEffectItem::collide(a, b), hit);
        QCOMPARE(a.vx, newAvx);
        QCOMPARE(b.vx, newBvx);
        QCOMPARE(a.vy, 0.0);
        QCOMPARE(b.vy, 0.0);
    }

    void shapeItemDrawsScaled()
    {
        QImage image(100, 100, QImage::Format_RGBA64);
        image.fill(Qt::transparent);
        CBounceEffectItem item = tstCBounceEffectItemAt(10, 20, 0, 0, 10);
        item.colour = QColor::fromRgba64(2, 65535, 0, 65535);
        // The shape is drawn in units of 100: at a horizontal scale of 40 and a vertical scale of
        // 20 the full square covers 40 x 20 pixels.
        item.shape.addRect(0, 0, 100, 100);
        item.horizontalScale = 40;
        item.verticalScale = 20;
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            item.draw(painter);
        }
        QCOMPARE(tstCBounceEffectItemLit(image), 40 * 20);
        // The pixel at (10, 20) is the top left corner of the drawn shape. A red of 2 out of 65535
        // survives only if the colour is never reduced to 8 bits.
        QCOMPARE(reinterpret_cast<const QRgba64 *>(image.constScanLine(20))[10].red(), quint16(2));
    }

    void linkedPoints()
    {
        CBounceEffectItemLinkedPoints item;
        item.colour = QColor::fromRgba64(1, 65535, 0, 65535);
        item.horizontalScale = 1;
        // A right-angled triangle with legs of 70 pixels. The leftward velocity plays no part in
        // drawing and is used by the move at the end.
        for (const QPointF &p : {QPointF(10, 10), QPointF(80, 10), QPointF(10, 80)}) {
            CBounceEffectItem corner;
            corner.x = p.x();
            corner.y = p.y();
            corner.vx = -20;
            item.corners.append(corner);
        }
        QImage outline(100, 100, QImage::Format_RGBA64);
        outline.fill(Qt::transparent);
        {
            QPainter painter(&outline);
            item.draw(painter);
        }
        QImage filled(100, 100, QImage::Format_RGBA64);
        filled.fill(Qt::transparent);
        item.setFilled(true);
        {
            QPainter painter(&filled);
            item.draw(painter);
        }
        // The test never sets shape, so the item builds the path from its corners. A closed
        // triangle needs a start point and three lines, which makes four elements.
        QCOMPARE(item.shape.elementCount() >= 4, true);
        // The filled triangle covers about half of its 70 x 70 box; the
        // outline is a thin line.
        QVERIFY(tstCBounceEffectItemLit(filled) > 2000);
        // The sides add up to about 70 + 70 + 99 = 239 pixels, which lies well between the two
        // limits, while a filled triangle has about 2450.
        QVERIFY(tstCBounceEffectItemLit(outline) < 400);
        QVERIFY(tstCBounceEffectItemLit(outline) > 100);
        // The slanted side runs along x + y = 90, so (30, 30) lies inside and about 20 pixels from
        // every side: opaque when filled, untouched by the outline.
        QCOMPARE(reinterpret_cast<const QRgba64 *>(filled.constScanLine(30))[30].alpha(), quint16(65535));
        QCOMPARE(reinterpret_cast<const QRgba64 *>(outline.constScanLine(30))[30].alpha(), quint16(0));

        // Each corner bounces on its own.
        item.move(100, 100, 1);
        // 10 - 20 crosses the left edge, so this corner turns. The second one goes from 80 to 60
        // and keeps its direction, which changes the form of the polygon.
        QCOMPARE(item.corners.at(0).x, -10.0);
        QCOMPARE(item.corners.at(0).vx, 20.0);
        QCOMPARE(item.corners.at(1).x, 60.0);
        QCOMPARE(item.corners.at(1).vx, -20.0);
    }
};

QTEST_MAIN(tst_CBounceEffectItem)
#include "tst_CBounceEffectItem.moc"
