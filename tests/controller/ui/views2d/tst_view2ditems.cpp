/*
 * Checks the plan's items one at a time: their geometry, selection, text layout, handles and
 * painting. Most tests build a bare widget, a model object and an item on the stack and call the
 * item's methods directly, without a window or event loop; those that need real fixtures set up a
 * plan of two. Painting tests draw into a QImage and compare pixels or ask which cached picture
 * was used. State shared between tests is limited to the static switches that turn the beam's kept
 * copies off, and the tests that use them turn them on again.
 */
#include "View2DTestSupport.h"

#include "C2DFrameItem.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CDaliFixture.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CMappingItem.h"
#include "QView2DItemDaliFixtureBeam.h"
#include "QView2DItemGear.h"
#include "QView2DItemRelay.h"
#include "QView2DItemRelayFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QView2DItemStrip.h"

#include <QPainter>
#include <QtTest>

using view2dtest::boxItem;

// There is no init() or cleanup() here, so a test that uses a DemoPlan calls setUp() and
// tearDown() itself. In the others the declaration order matters: the widget and the model come
// before the item that points to them and so outlive it.
class tst_View2DItems : public QObject
{
    Q_OBJECT

private slots:
    void rotationWrapsOnce_data()
    {
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("kept");
        QTest::newRow("725 wraps once") << 725.0 << 365.0;
        QTest::newRow("-30") << -30.0 << 330.0;
        QTest::newRow("360 stays") << 360.0 << 360.0;
        QTest::newRow("90") << 90.0 << 90.0;
    }
    // One full turn at most is added or taken off: 725 - 360 = 365 and -30 + 360 = 330. Exactly
    // 360 is kept, so callers can't rely on a rotation below 360.
    void rotationWrapsOnce()
    {
        QFETCH(double, set);
        QFETCH(double, kept);
        QView2DWidget widget;
        QView2DItem item(&widget);
        item.setRotation(set);
        QCOMPARE(item.rotation(), kept);
    }

    void moveByTruncates_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("0.6 is lost") << QPoint(10, 10) << QPointF(0.6, 0) << QPoint(10, 10);
        QTest::newRow("2.7, -1.2") << QPoint(10, 10) << QPointF(2.7, -1.2) << QPoint(12, 8);
        QTest::newRow("whole") << QPoint(-5, 3) << QPointF(5, -3) << QPoint(0, 0);
    }
    // The sum is cut to whole numbers, not the delta: 10 - 1.2 = 8.8 gives 8, where cutting the
    // delta first would give 9. A row of 0.6 steps therefore never moves an item from 10, and
    // small moves must be added up before the call.
    void moveByTruncates()
    {
        QFETCH(QPoint, from);
        QFETCH(QPointF, delta);
        QFETCH(QPoint, to);
        QView2DWidget widget;
        QView2DItem item(&widget);
        item.setPosition(from);
        item.moveBy(delta.x(), delta.y());
        QCOMPARE(item.position(), to);
    }

    // The bounds come from the children alone, so updateBounds() discards the 30 x 40 set by hand
    // and leaves an empty rectangle at the origin.
    void boundsWithoutChildrenAreEmpty()
    {
        QView2DWidget widget;
        QView2DItem item(&widget);
        item.setSize(30, 40);
        item.updateBounds();
        QCOMPARE(item.rect(), QRectF(0, 0, 0, 0));
        QCOMPARE(item.position(), QPoint(0, 0));
        QCOMPARE(item.outlinePath().boundingRect(), QRectF(0, 0, 0, 0));
    }

    void compositeSelectionFollowsChildren()
    {
        QView2DWidgetTrovaPro2 *widget = nullptr;
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        widget = plan.widget;
        QView2DItemFixture *fixture = widget->fixtureItems().first();
        QVERIFY(!fixture->isSelected());
        // The qualified name calls the base class version and bypasses any override in the fixture
        // item.
        fixture->QView2DItem::setSelected(true);
        QVERIFY(fixture->isSelected());
        // Deselecting the children leaves the parent's own flag as it was. From here on the flag
        // and isSelected() disagree, and the children decide.
        for (QView2DItemFixtureBeam *beam : fixture->beamItems())
            beam->setSelected(false);
        // Its own flag is set, no child is: not selected.
        QVERIFY(fixture->ownSelectedFlag());
        QVERIFY(!fixture->isSelected());
        plan.tearDown();
    }

    void childShapeTurnsWithParent()
    {
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        QView2DItemFixture *fixture = plan.widget->fixtureItems().first();
        QView2DItemFixtureBeam *beam = fixture->beamItems().first();
        const QPointF centre = fixture->boundingRect().center();
        const QRectF before = beam->shape().boundingRect();
        fixture->setRotation(90);
        const QRectF after = beam->shape().boundingRect();
        // A quarter turn about the fixture's centre.
        const QPointF b = before.center() - centre;
        const QPointF a = after.center() - centre;
        // With y pointing down, a clockwise quarter turn takes (x, y) to (-y, x): an offset of
        // (10, 0) becomes (0, 10). Less than one unit of rounding is allowed.
        QVERIFY(qAbs(a.x() + b.y()) < 1.0);
        QVERIFY(qAbs(a.y() - b.x()) < 1.0);
        plan.tearDown();
    }

    void beamOutlineWidths_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("selectedBeam");
        QTest::addColumn<int>("width");
        QTest::newRow("selected at 0.5 clamps to 12") << 0.5 << true << 12;
        QTest::newRow("selected at 2") << 2.0 << true << 4;
        QTest::newRow("unselected at 2") << 2.0 << false << 2;
        QTest::newRow("unselected at 0.5") << 0.5 << false << 6;
        QTest::newRow("selected at 1") << 1.0 << true << 8;
    }
    // Widths are in plan units, so they grow as the view zooms out. A selected beam gets 8 /
    // scale, which gives 4 at scale 2 and 8 at scale 1; at 0.5 it would be 16 and is held at 12.
    // The unselected rows are half of the selected ones at the same scale.
    void beamOutlineWidths()
    {
        QFETCH(double, scale);
        QFETCH(bool, selectedBeam);
        QFETCH(int, width);
        QCOMPARE(QView2DItemFixtureBeam::outlineWidth(scale, selectedBeam), width);
    }

    void labelContrast_data()
    {
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<QColor>("label");
        QTest::newRow("dark gives white") << QColor(Qt::darkBlue) << QColor(Qt::white);
        QTest::newRow("bright gives dark grey") << QColor(Qt::yellow) << QColor(Qt::darkGray);
        QTest::newRow("transparent gives dark grey") << QColor(0, 0, 0, 0) << QColor(Qt::darkGray);
    }
    // A transparent picture has the same zero channels as black but gets the dark label, so the
    // choice has to take alpha into account and not just the colour channels.
    void labelContrast()
    {
        QFETCH(QColor, picture);
        QFETCH(QColor, label);
        QImage image(9, 9, QImage::Format_ARGB32);
        image.fill(picture);
        QCOMPARE(QView2DItemFixtureBeam::contrastColor(image), label);
    }

    void beamToolTipNamesTheFixture()
    {
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        QView2DItemFixtureBeam *beam = plan.widget->beamItems().first();
        CFixture *fixture = beam->beam()->getFixture();
        // Both forms are covered because the beam count comes from the demo plan's fixture: a
        // single beam needs no index in its tip.
        if (fixture->getNumberOfBeams() < 2)
            QCOMPARE(beam->toolTip(), fixture->getDisplayName());
        else
            QCOMPARE(beam->toolTip(), QStringLiteral("%1\nBeam Index: %2").arg(fixture->getDisplayName()).arg(beam->beam()->getIndex()));
        plan.tearDown();
    }

    void labelPictureKeptAtWholeAngles_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("kept");
        QTest::newRow("90 keeps it") << 90.0 << true;
        QTest::newRow("90.5 rebuilds") << 90.5 << false;
    }
    // Nothing changes between the two draws, so the key tells whether the label picture was
    // reused. At a whole angle it is; at 90.5 it is built again at each draw, even though the
    // angle is the same.
    void labelPictureKeptAtWholeAngles()
    {
        QFETCH(double, angle);
        QFETCH(bool, kept);
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        QView2DItemFixture *fixture = plan.widget->fixtureItems().first();
        QView2DItemFixtureBeam *beam = fixture->beamItems().first();
        beam->setLabelMode(2);
        beam->setLabel(QStringLiteral("A"));
        fixture->setRotation(angle);
        plan.widget->setScale(2.0, QPoint(1, 1), false);
        QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        beam->draw(&painter);
        QVERIFY(beam->hasLabelPicture());
        const qint64 first = beam->labelPictureKey();
        beam->draw(&painter);
        QCOMPARE(beam->labelPictureKey() == first, kept);
        painter.end();
        plan.tearDown();
    }

    // The label is scaled once into a copy at whole device pixels and copied
    // from there on later paints: the plan shows the pixels scaling it onto
    // the plan at every paint gives, at every zoom, offset and angle, also
    // after the place changed.
    void labelCopyMatchesScaledLabel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("ratio");
        QTest::newRow("zoom 2") << 2.0 << QPointF(0, 0) << 0.0 << "A" << 1.0;
        QTest::newRow("zoom 1.37, fraction offset") << 1.37 << QPointF(3.25, 7.6) << 0.0 << "1:13" << 1.0;
        QTest::newRow("zoom 3, 30 degrees") << 3.0 << QPointF(1.5, 0.5) << 30.0 << "2:9" << 1.0;
        QTest::newRow("zoom 0.8") << 0.8 << QPointF(0.3, 0.3) << 0.0 << "B" << 1.0;
        // The same as the second row except for the ratio, so if only this one fails, the device
        // pixel ratio is to blame. The next row does the same for the 30 degree case.
        QTest::newRow("ratio 1.04204") << 1.37 << QPointF(3.25, 7.6) << 0.0 << "1:13" << 1.04204;
        QTest::newRow("ratio 1.5, 30 degrees") << 3.0 << QPointF(1.5, 0.5) << 30.0 << "2:9" << 1.5;
    }
    void labelCopyMatchesScaledLabel()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QFETCH(double, angle);
        QFETCH(QString, label);
        QFETCH(double, ratio);
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        QView2DItemFixture *fixture = plan.widget->fixtureItems().first();
        QView2DItemFixtureBeam *beam = fixture->beamItems().first();
        beam->setLabelMode(2);
        beam->setLabel(label);
        fixture->setRotation(angle);
        plan.widget->setScale(2.0, QPoint(1, 1), false);
        auto paint = [&](const QTransform &place) {
            // The size is in device pixels and cut to a whole number: 400 x 1.04204 = 416.8 gives
            // 416. The ratio set on the next line keeps the painter's coordinates at about 400
            // units.
            QImage target(int(400 * ratio), int(400 * ratio), QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(ratio);
            target.fill(QColor(90, 120, 150));
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(place);
            beam->draw(&painter);
            // The painter has to finish before the image is handed out.
            painter.end();
            return target;
        };
        const QTransform before = QTransform::fromScale(1.5, 1.5);
        const QTransform place = QTransform::fromTranslate(offset.x(), offset.y()).scale(scale, scale);
        // A copy made for another place first, then the place itself twice.
        paint(before);
        const QImage first = paint(place);
        QVERIFY(beam->hasLabelPicture());
        const QImage again = paint(place);
        // The switch is static and applies to all beams. Nothing that can return early may stand
        // between turning it off and on again, so the comparisons wait until after that, or a
        // failure would leave the copies off for later tests.
        QView2DItemFixtureBeam::setLabelCopiesUsed(false);
        const QImage direct = paint(place);
        QView2DItemFixtureBeam::setLabelCopiesUsed(true);
        // Guards the comparisons below: if the place made no difference to the pixels, a copy left
        // over from the other place would pass unnoticed.
        QVERIFY(first != paint(before));
        QCOMPARE(first, direct);
        QCOMPARE(again, direct);
        plan.tearDown();
    }

    // A plain picture is coloured into its coverage kept at whole device
    // pixels and copied from there: the plan shows the pixels scaling the
    // picture onto it gives, at every zoom, offset, angle and picture size,
    // for colour after colour at the same place, over a ground with a
    // pattern; pictures of more than one colour are scaled as before.
    void pictureCopyMatchesScaledPicture_data()
    {
        // The plan's zoom decides whether the picture is smoothed (above 20
        // pixels); the painter's adds to it.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("plain");
        // Playing, the beams have no outline: the ground's edge is not opaque.
        QTest::addColumn<bool>("playing");
        // The target's device pixel ratio (a fractional one scales every copy).
        QTest::addColumn<double>("ratio");
        QTest::newRow("zoom 2") << 2.0 << 2.0 << QPointF(0, 0) << 0.0 << 36 << true << false << 1.0;
        QTest::newRow("zoom 1.37, fraction offset") << 2.0 << 1.37 << QPointF(3.25, 7.6) << 0.0 << 36 << true << false << 1.0;
        QTest::newRow("zoom 0.61, fraction offset") << 2.0 << 0.61 << QPointF(0.4, 0.7) << 0.0 << 36 << true << false << 1.0;
        QTest::newRow("zoom 0.3") << 2.0 << 0.3 << QPointF(0.5, 0.25) << 0.0 << 36 << true << false << 1.0;
        // The only row with a plan zoom below 1, which takes the path without smoothing.
        QTest::newRow("not smoothed") << 0.4 << 1.3 << QPointF(0.5, 0.25) << 0.0 << 36 << true << false << 1.0;
        QTest::newRow("zoom 3, 30 degrees") << 2.0 << 3.0 << QPointF(1.5, 0.5) << 30.0 << 36 << true << false << 1.0;
        QTest::newRow("zoom 1.1, 90 degrees") << 2.0 << 1.1 << QPointF(0.2, 0.9) << 90.0 << 36 << true << false << 1.0;
        QTest::newRow("small picture") << 2.0 << 1.7 << QPointF(0.1, 0.3) << 0.0 << 7 << true << false << 1.0;
        QTest::newRow("large picture") << 2.0 << 0.9 << QPointF(0.6, 0.1) << 0.0 << 128 << true << false << 1.0;
        // At this scale even a beam 10 units wide would span 800 pixels, twice the target's side.
        QTest::newRow("beyond a copy's size") << 2.0 << 80.0 << QPointF(0.5, 0.5) << 0.0 << 36 << true << false << 1.0;
        // The same place as in the second row, but one pixel differs in colour, so the picture
        // can't be treated as plain.
        QTest::newRow("two colours") << 2.0 << 1.37 << QPointF(3.25, 7.6) << 0.0 << 36 << false << false << 1.0;
        QTest::newRow("ratio 1.04204") << 2.0 << 1.37 << QPointF(3.25, 7.6) << 0.0 << 36 << true << false << 1.04204;
        QTest::newRow("ratio 1.25, 30 degrees") << 2.0 << 1.1 << QPointF(0.5, 0.5) << 30.0 << 36 << true << false << 1.25;
        QTest::newRow("ratio 1.5, playing") << 2.0 << 0.9 << QPointF(0.3, 0.7) << 0.0 << 36 << true << true << 1.5;
        QTest::newRow("ratio 2") << 2.0 << 1.3 << QPointF(0.3, 0.7) << 0.0 << 36 << true << false << 2.0;
        QTest::newRow("playing") << 2.0 << 1.37 << QPointF(3.25, 7.6) << 0.0 << 36 << true << true << 1.0;
        QTest::newRow("playing, 30 degrees") << 2.0 << 3.0 << QPointF(1.5, 0.5) << 30.0 << 36 << true << true << 1.0;
    }
    void pictureCopyMatchesScaledPicture()
    {
        QFETCH(double, zoom);
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QFETCH(double, angle);
        QFETCH(int, side);
        QFETCH(bool, plain);
        QFETCH(bool, playing);
        QFETCH(double, ratio);
        view2dtest::DemoPlan plan;
        QVERIFY(plan.setUp(2, false));
        plan.widget->setPlaying(playing);
        QView2DItemFixture *fixture = plan.widget->fixtureItems().first();
        QView2DItemFixtureBeam *beam = fixture->beamItems().first();
        beam->setLabelMode(2);
        beam->setLabel(QStringLiteral("1:9"));
        fixture->setRotation(angle);
        plan.widget->setScale(zoom, QPoint(1, 1), false);
        QImage ground(int(400 * ratio), int(400 * ratio), QImage::Format_ARGB32_Premultiplied);
        {
            // Stripes and a clear part: every kind of pixel under the beam.
            ground.fill(Qt::transparent);
            // The inner block ends this painter before the ground is copied by paint().
            QPainter stripes(&ground);
            // The stripes cover the left three quarters, 3 pixels wide and 3 apart, and the rest
            // stays clear. Their alpha runs from 40 to 238, so none is opaque and errors in
            // blending show up.
            for (int x = 0; x < ground.width() * 3 / 4; x += 6)
                stripes.fillRect(QRect(x, 0, 3, ground.height()), QColor(90 + x % 120, 120, 150, 40 + x % 200));
        }
        // Set only after the stripes are drawn, so that the loop above counts in device pixels at
        // any ratio.
        ground.setDevicePixelRatio(ratio);
        auto paint = [&](const QTransform &place) {
            // A fresh copy for each painting: drawing twice on one ground would blend translucent
            // pixels twice and spoil the comparison.
            QImage target = ground.copy();
            target.setDevicePixelRatio(ratio);
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(place);
            beam->draw(&painter);
            painter.end();
            return target;
        };
        const QTransform elsewhere = QTransform::fromScale(1.5, 1.5);
        // The beam's centre near the target's, turned round it.
        const QRectF box = beam->beamOutlinePath().boundingRect();
        // The steps apply to a point from last to first: the box's centre goes to the origin, is
        // scaled and turned there, and then moved to the middle of the 400 unit target. With an
        // offset of (3.25, 7.6) it lands at (203.25, 207.6).
        const QTransform place = QTransform::fromTranslate(200 + offset.x(), 200 + offset.y())
                                     .rotate(angle)
                                     .scale(scale, scale)
                                     .translate(-box.center().x(), -box.center().y());
        // Full and clear colours, then channel values spread over the range
        // (the shares of the edge pixels round them differently), some of
        // them translucent.
        QList<QColor> colours{QColor(255, 120, 0), QColor(3, 200, 255), QColor(0, 0, 0), QColor(255, 255, 255),
                              QColor(40, 80, 120, 128), QColor(Qt::transparent)};
        // Steps through the channels without repeating: i = 1 gives (60, 132, 208), opaque. One
        // colour in four is translucent, with alpha from 57 at i = 0 to 217 at i = 20.
        for (int i = 0; i < 24; ++i)
            colours.append(QColor((i * 53 + 7) % 256, (i * 101 + 31) % 256, (i * 197 + 11) % 256, i % 4 ? 255 : 57 + 8 * i));
        for (const QColor &colour : colours) {
            QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
            picture.fill(colour);
            if (!plain)
                picture.setPixelColor(side / 2, side / 3, QColor(10, 250, 30));
            // For a side of 36 this is the pixel at (18, 12). Any single pixel of another colour
            // is enough to make the picture not plain.
            beam->setLiveLook(picture, colour);
            // A copy made for another place first, then the place twice.
            if (colour == colours.first())
                paint(elsewhere);
            // For the first colour this has to replace the copy made for the other place. For
            // later colours the place is unchanged, so coverage kept from the colour before must
            // take on the new one without a trace of the old.
            const QImage first = paint(place);
            const QImage again = paint(place);
            // As in the label test, no check may return between the two switch calls; both
            // comparisons come after the copies are turned on again.
            QView2DItemFixtureBeam::setPictureCopiesUsed(false);
            const QImage direct = paint(place);
            QView2DItemFixtureBeam::setPictureCopiesUsed(true);
            // The message names the colour with its alpha, since a data row alone doesn't tell
            // which of the thirty failed.
            QVERIFY2(first == direct, qPrintable(colour.name(QColor::HexArgb)));
            QVERIFY2(again == direct, qPrintable(colour.name(QColor::HexArgb)));
            // The picture was drawn: its colour is inside the beam, below
            // the label.
            const QPoint inside =
                (place.map(box.topLeft() + QPointF(0.2 * box.width(), 0.85 * box.height())) * ratio).toPoint();
            // Keeps to cases where the exact colour can be expected: a translucent one mixes with
            // the ground, a reduced beam may have only edge pixels there, and at scale 80 the
            // point falls outside the target.
            if (colour.alpha() == 255 && scale >= 1.0 && direct.rect().contains(inside))
                QCOMPARE(direct.pixelColor(inside), colour);
        }
        plan.tearDown();
    }

    void splineThroughBendPoints()
    {
        const QVector<QPointF> points{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)};
        // The curve passes through the bend points themselves: element 16 ends the first span at
        // (100, 0), and the last element, 32, is the end point.
        const QPainterPath curve = QView2DItemStrip::splineThrough(points);
        // Two spans of 16 steps; the samples where spans meet coincide.
        QCOMPARE(curve.elementCount(), 1 + 2 * 16);
        QCOMPARE(QPointF(curve.elementAt(0)), QPointF(0, 0));
        QCOMPARE(QPointF(curve.elementAt(16)), QPointF(100, 0));
        QCOMPARE(QPointF(curve.elementAt(curve.elementCount() - 1)), QPointF(100, 100));
    }

    void stripDoubleClicks_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("changedIndex");
        // The last point lies only 15 units from the first, so a click at (10, 0) is within reach
        // of both. It is nearer to the last, 5 against 10, yet the first is removed because it is
        // examined first.
        const QVector<QPointF> three{QPointF(0, 0), QPointF(100, 50), QPointF(15, 0)};
        QTest::newRow("near the first (examined first) removes it") << three << QPointF(10, 0) << 2 << 0;
        // The distances are about 156, 70 and 147, so the middle point is nearest and the new one
        // goes in behind it, at index 2.
        QTest::newRow("far from all inserts after the nearest")
            << three << QPointF(100, 120) << 4 << 2;
        // The last point is nearest, at 60 against 61.8 for the first. Inserting behind it would
        // change the strip's end, so the new point goes before it.
        QTest::newRow("nearest is the last: inserted before it")
            << three << QPointF(15, -60) << 4 << 2;
        // The click is one unit from the first point, which would remove it from a longer strip.
        // Two points are the minimum, so a third is inserted between them.
        QTest::newRow("two points never lose one")
            << QVector<QPointF>{QPointF(0, 0), QPointF(100, 0)} << QPointF(1, 0) << 3 << 1;
    }
    void stripDoubleClicks()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(QPointF, offset);
        QFETCH(int, count);
        QFETCH(int, changedIndex);
        QView2DWidget widget;
        widget.resize(800, 600);
        // At scale 1 a plan unit is one pixel, so the offsets in the rows are also distances on
        // screen.
        widget.setScale(1.0, QPoint(1, 1), false);
        std::unique_ptr<CFXLFixture> bar(CFXLCodeProfile::profile(
            QStringLiteral("Test/Plan strip.fxl2"),
            {CFXLCodeProfile::fullRangeChannel(7, 4), CFXLCodeProfile::fullRangeChannel(7, 4)}, 2));
        CDaliFixture fixture(bar.get());
        // Set before the strip item is built, which takes its bend points from the fixture.
        fixture.setControlPoints(points);
        QView2DItemStrip strip(&fixture, &widget);
        strip.setPosition(QPoint(200, 200));
        const QVector<QPointF> before = strip.bendPoints();
        // Bend points are relative to the item's position; adding the two gives a place on the
        // plan.
        const QPointF planFirst = QPointF(strip.position()) + before.first();
        const QPoint at = widget.viewTransform().map(planFirst + offset).toPoint();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // A new mouse event starts out accepted, so it is cleared to show that the strip really
        // took the click.
        click.setAccepted(false);
        strip.mouseDoubleClickEvent(&click);
        QVERIFY(click.isAccepted());
        QCOMPARE(strip.bendPoints().size(), count);
        // Read again, because the strip's position can change with its points. Only position and
        // point together can be compared with the places before the click.
        const QPointF origin = QPointF(strip.position());
        if (count < before.size()) {
            // The first point went; the others kept their places on the plan.
            for (int i = 0; i < count; ++i)
                QVERIFY((origin + strip.bendPoints().at(i) - (planFirst - before.first() + before.at(i + 1)))
                            .manhattanLength() < 2.0);
        } else {
            QVERIFY((origin + strip.bendPoints().at(changedIndex) - (planFirst + offset)).manhattanLength() < 2.0);
        }
    }

    void verticalTextGrid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("lines");
        QTest::newRow("AB / C") << QStringLiteral("AB\nC") << QStringLiteral("ABC ") << 2 << 2;
        QTest::newRow("ends with a break") << QStringLiteral("AB\n") << QStringLiteral("AB  ") << 2 << 2;
        QTest::newRow("empty") << QString() << QString() << 0 << 0;
        QTest::newRow("one line") << QStringLiteral("XYZ") << QStringLiteral("XYZ") << 3 << 1;
    }
    // Lines are padded with blanks to the longest one and joined, so joined holds longest x lines
    // characters, and character r of line l is at l * longest + r: the C of "AB\nC" is at 1 * 2 +
    // 0 = 2. A final break counts as another, empty line. Empty text gives 0 for both counts, so a
    // caller that divides by one must check first.
    void verticalTextGrid()
    {
        QFETCH(QString, text);
        QFETCH(QString, joined);
        QFETCH(int, longest);
        QFETCH(int, lines);
        const QView2DItemFrame::TextGrid grid = QView2DItemFrame::verticalTextGrid(text);
        QCOMPARE(grid.joined, joined);
        QCOMPARE(grid.longest, longest);
        QCOMPARE(grid.lines, lines);
    }

    void shiftTurnSteps_data()
    {
        QTest::addColumn<double>("turn");
        QTest::addColumn<double>("snapped");
        QTest::newRow("44.9 keeps 0") << 44.9 << 0.0;
        QTest::newRow("45.2 gives 45") << 45.2 << 45.0;
        QTest::newRow("100.7 gives 90") << 100.7 << 90.0;
        QTest::newRow("-50.3 gives -45") << -50.3 << -45.0;
    }
    // The turn is cut towards zero to a multiple of 45, not rounded to the nearest: 44.9 still
    // gives 0, and -50.3 gives -45 rather than -90.
    void shiftTurnSteps()
    {
        QFETCH(double, turn);
        QFETCH(double, snapped);
        QCOMPARE(QView2DItemFrame::snappedTurn(turn), snapped);
    }

    void pictureFrameKeepsAspect_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("set");
        QTest::addColumn<QSize>("result");
        // No picture known: the box's own ratio (2:1) holds.
        QTest::newRow("wider") << QSize(200, 100) << QSize(300, 100) << QSize(300, 150);
        QTest::newRow("then lower") << QSize(300, 150) << QSize(300, 50) << QSize(100, 50);
    }
    // The side that changed leads and the other follows at 2:1. Width 300 gives height 150; then
    // height 50, with the width left at 300, gives width 100.
    void pictureFrameKeepsAspect()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, set);
        QFETCH(QSize, result);
        QView2DWidget widget;
        C2DFrameItemSettings settings;
        settings.kind = C2DFrameItem::Image;
        settings.size = QSize(200, 100);
        QPainterPath path;
        path.addRect(0, 0, 200, 100);
        C2DFrameItem frame(path, C2DFrameItem::Image, settings);
        frame.setSize(QSize(200, 100));
        QView2DItemFrame item(&frame, &widget);
        QCOMPARE(item.imageRatio(), 2.0);
        // Brings the frame to the row's starting box. Both starting boxes already have the ratio
        // 2:1, so they are taken unchanged.
        item.setSize(box.width(), box.height());
        item.setSize(set.width(), set.height());
        QCOMPARE(item.boxSize(), result);
    }

    void emptyLabelShrinksAboutItsCentre()
    {
        QView2DWidget widget;
        C2DFrameItemSettings settings;
        settings.position = QPointF(100, 50);
        settings.size = QSize(18, 20);
        QPainterPath path;
        path.addRect(0, 0, 18, 20);
        C2DFrameItem frame(path, C2DFrameItem::Label, settings);
        frame.setText(QString());
        frame.setSize(QSize(18, 20));
        frame.setPosition(QPointF(100, 50));
        QView2DItemFrame label(&frame, &widget);
        // Building the item is enough to shrink the empty label from 18 to 12. Half of the 6 units
        // lost go on the left, so x moves from 100 to 103 and the centre stays.
        QCOMPARE(label.boxSize().width(), 12);
        QCOMPARE(label.position().x(), 103);
    }

    void labelOffersNoHandles()
    {
        QView2DWidget widget;
        widget.resize(400, 400);
        C2DFrameItemSettings settings;
        QPainterPath path;
        path.addRect(0, 0, 100, 60);
        C2DFrameItem frame(path, C2DFrameItem::Label, settings);
        QView2DItemFrame item(&frame, &widget);
        item.setSelected(true);
        // The outline is relative to the item, so it is moved to the item's position before its
        // corners are used as places on the plan.
        const QRectF box = item.outlinePath(true).boundingRect().translated(item.position());
        // Tries the four corners and a point 7 units outside the first, where a rectangle frame
        // would resize. The answer 0 means no handle.
        for (const QPointF &p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft(),
                                 box.topLeft() - QPointF(7, 7)})
            QCOMPARE(item.handleAt(p.toPoint()), 0);
    }

    void frameHandleZones_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("handle");
        QTest::newRow("top-left corner") << QPoint(100, 100) << 1;
        QTest::newRow("top-right corner") << QPoint(300, 100) << 2;
        QTest::newRow("bottom-right corner") << QPoint(300, 200) << 3;
        QTest::newRow("bottom-left corner") << QPoint(100, 200) << 4;
        QTest::newRow("outside top-left") << QPoint(86, 86) << 6;
        QTest::newRow("outside bottom-right") << QPoint(314, 214) << 8;
        QTest::newRow("near the corner resizes first") << QPoint(93, 93) << 1;
        QTest::newRow("middle") << QPoint(200, 150) << 0;
    }
    // The frame spans (100, 100) to (300, 200). Corners are numbered 1 to 4 clockwise from the top
    // left, and the turning zone outside a corner has that corner's number plus 5, as 6 and 8
    // show. The zones overlap: 7 units out on both axes still resizes, 14 units out turns.
    void frameHandleZones()
    {
        QFETCH(QPoint, at);
        QFETCH(int, handle);
        QView2DWidget widget;
        widget.resize(600, 400);
        widget.setScale(1.0, QPoint(1, 1), false);
        C2DFrameItemSettings settings;
        settings.position = QPointF(100, 100);
        settings.size = QSize(200, 100);
        QPainterPath path;
        path.addRect(0, 0, 200, 100);
        C2DFrameItem frame(path, C2DFrameItem::Rectangle, settings);
        frame.setTransformFlags(7);
        QView2DItemFrame item(&frame, &widget);
        item.setSelected(true);
        // The zoom was set before the item existed, so the item is told about it by hand.
        item.scaleChanged();
        QCOMPARE(item.handleAt(at), handle);
    }

    void frameResizeDoesNotFlip()
    {
        QView2DWidget widget;
        C2DFrameItemSettings settings;
        settings.size = QSize(100, 50);
        QPainterPath path;
        path.addRect(0, 0, 100, 50);
        C2DFrameItem frame(path, C2DFrameItem::Rectangle, settings);
        frame.setTransformFlags(7);
        QView2DItemFrame item(&frame, &widget);
        // Pulls the top-left corner 200 units past the right side at x = 100. The width stops at
        // 12 instead of turning negative, and the left side ends at 88.
        item.dragHandle(QPoint(300, 0), 1);
        QCOMPARE(item.boxSize().width(), 12);
        // The right side stays where it was.
        QCOMPARE(item.position().x() + 12, 100);
    }

    void customOutlinePoints()
    {
        QView2DWidget widget;
        widget.resize(600, 400);
        QPainterPath triangle;
        triangle.moveTo(0, 0);
        triangle.lineTo(100, 0);
        triangle.lineTo(50, 80);
        // Closing adds a fourth element equal to the first one. Code that moves or removes point 0
        // has to treat the two as one.
        triangle.closeSubpath();
        C2DFrameItemSettings settings;
        settings.size = QSize(100, 80);
        C2DFrameItem frame(triangle, C2DFrameItem::Custom, settings);
        QView2DItemFrame item(&frame, &widget);
        QSignalSpy modified(&widget, &QView2DWidget::framePathModified);
        // A hit needs only to be near the point, not on it, and gives the point's index. The
        // triangle's inside gives -1.
        QCOMPARE(item.pointAt(QPoint(1, 1)), 0);
        QCOMPARE(item.pointAt(QPoint(50, 40)), -1);
        // The edge is named by the index of its first point, here the one from (0, 0) to (100, 0).
        // The result is the place on that edge nearest to the click, so y drops from 5 to 0.
        const QView2DItemFrame::EdgePoint edge = item.nearestEdgePoint(QPoint(50, 5));
        QCOMPARE(edge.first, 0);
        QCOMPARE(edge.point, QPoint(50, 0));
        // The new point goes on the edge, not where the click was, so the triangle keeps its form.
        // The two steps, inserting and removing, each announce one change of path.
        item.insertPoint(QPoint(50, 5));
        QCOMPARE(modified.count(), 1);
        QVERIFY(item.pointAt(QPoint(50, 0)) >= 0);
        item.removePoint(QPoint(50, 0));
        QCOMPARE(modified.count(), 2);
        QCOMPARE(item.pointAt(QPoint(50, 0)), -1);
        // The first point is also the outline's closing point: removing it
        // leaves the two others.
        item.insertPoint(QPoint(50, 5));
        item.removePoint(QPoint(1, 1));
        QCOMPARE(modified.count(), 4);
        QCOMPARE(item.pointAt(QPoint(1, 1)), -1);
        QVERIFY(item.pointAt(QPoint(100, 0)) >= 0);
        QVERIFY(item.pointAt(QPoint(50, 0)) >= 0);
        QVERIFY(item.pointAt(QPoint(50, 80)) >= 0);
    }

    void mappingKeepsItsMinimum_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bottom-right near top-left") << 3 << QPoint(10, 10) << QSize(50, 50);
        QTest::newRow("top-left past the right side") << 1 << QPoint(400, 0) << QSize(50, 100);
        QTest::newRow("bottom-right larger") << 3 << QPoint(300, 250) << QSize(300, 250);
    }
    // Neither side goes below 50, and the side opposite the handle stays put. With handle 1
    // dragged to x = 400, the right side remains at 200, so the left one stops at 150; the height
    // keeps its 100 because y didn't move. There is no such stop towards larger sizes in the last
    // row.
    void mappingKeepsItsMinimum()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QSize, size);
        QView2DWidget widget;
        QPainterPath path;
        path.addRect(0, 0, 200, 100);
        CMappingItem mapping(path, 0);
        QView2DItemMapping item(&mapping, &widget);
        item.dragHandle(to, handle);
        QCOMPARE(item.boxSize(), size);
        if (handle == 1)
            QCOMPARE(item.position().x() + 50, 200);
    }

    void lockedMappingHasNoHandles()
    {
        QView2DWidget widget;
        widget.resize(400, 400);
        QPainterPath path;
        path.addRect(0, 0, 200, 100);
        CMappingItem mapping(path, 0);
        // Locked before the item is built, as the item's flags are checked right after.
        mapping.setLocked(true);
        QView2DItemMapping item(&mapping, &widget);
        // Compared as a whole value, so any flag besides Selectable, such as one for moving, would
        // fail the test.
        QCOMPARE(item.flags(), int(QView2DItem::Selectable));
        item.setSelected(true);
        QCOMPARE(item.handleAt(QPoint(0, 0)), 0);
    }

    void gearAndRelayItemsHoldTheirOwnBeams()
    {
        QView2DWidget widget;
        std::unique_ptr<CFXLFixture> dimmer(
            CFXLCodeProfile::profile(QStringLiteral("Test/Plan dimmer.fxl2"), {CFXLCodeProfile::fullRangeChannel(7, 4)}, 1));
        std::unique_ptr<CFXLFixture> relayProfile(
            CFXLCodeProfile::profile(QStringLiteral("Test/Plan relay.fxl2"), {CFXLCodeProfile::fullRangeChannel(7, 4)}, 2));
        // The profile has to be marked as a relay before the relay fixture is built from it.
        relayProfile->fixtureType = CRelayFixture::RelayProfileType;
        CDaliFixture gear(dimmer.get());
        CRelayFixture relay(relayProfile.get());
        QView2DItemGear gearItem(&gear, &widget);
        QView2DItemRelay relayItem(&relay, &widget);
        // Both report type 1, one of the two types the gesture tests pass to itemsBoundingRect().
        QCOMPARE(gearItem.type(), 1);
        QCOMPARE(relayItem.type(), 1);
        QCOMPARE(gearItem.children().size(), gear.getNumberOfBeams());
        QCOMPARE(relayItem.children().size(), relay.getNumberOfBeams());
        // A dynamic_cast to the wrong class gives null, so this proves the beam's class and not
        // just the number of children. Other tests rely on it when they cast a relay's child with
        // static_cast.
        for (QView2DItem *child : gearItem.children())
            QVERIFY(dynamic_cast<QView2DItemDaliFixtureBeam *>(child));
        for (QView2DItem *child : relayItem.children())
            QVERIFY(dynamic_cast<QView2DItemRelayFixtureBeam *>(child));
    }

    void relayBadgeFollowsThePicture_data()
    {
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<bool>("white");
        QTest::newRow("dark picture: white badge") << QColor(Qt::darkBlue) << true;
        QTest::newRow("bright picture: black badge") << QColor(Qt::yellow) << false;
    }
    // The badge turns from white to black with the brightness of the live picture. It is read only
    // after draw(), once the label picture is known to exist.
    void relayBadgeFollowsThePicture()
    {
        QFETCH(QColor, picture);
        QFETCH(bool, white);
        QView2DWidget widget;
        std::unique_ptr<CFXLFixture> relayProfile(
            CFXLCodeProfile::profile(QStringLiteral("Test/Plan relay 2.fxl2"), {CFXLCodeProfile::fullRangeChannel(7, 4)}, 1));
        relayProfile->fixtureType = CRelayFixture::RelayProfileType;
        CRelayFixture relay(relayProfile.get());
        QView2DItemRelay item(&relay, &widget);
        auto *beam = static_cast<QView2DItemRelayFixtureBeam *>(item.children().first());
        QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
        image.fill(picture);
        beam->setLiveLook(image, picture);
        widget.setScale(2.0, QPoint(1, 1), false);
        QImage target(300, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        beam->draw(&painter);
        QVERIFY(beam->hasLabelPicture());
        QCOMPARE(beam->badgeIsWhite(), white);
    }

    void narrowBeamIsASquareOfItsColour()
    {
        QView2DWidget widget;
        std::unique_ptr<CFXLFixture> dimmer(
            CFXLCodeProfile::profile(QStringLiteral("Test/Plan dimmer 2.fxl2"), {CFXLCodeProfile::fullRangeChannel(7, 4)}, 1));
        CDaliFixture gear(dimmer.get());
        // Makes the beam small enough to be drawn in the simple way, as a square without picture
        // or label.
        gear.setSize(4);
        QView2DItemGear item(&gear, &widget);
        auto *beam = static_cast<QView2DItemFixtureBeam *>(item.children().first());
        QImage picture(36, 36, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        // Picture and colour differ on purpose: a red pixel in the end proves that the colour was
        // used, a black one would mean the picture.
        beam->setLiveLook(picture, QColor(Qt::red));
        widget.setScale(1.0, QPoint(1, 1), false);
        QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.translate(5, 5);
        beam->draw(&painter);
        painter.end();
        QVERIFY(!beam->hasLabelPicture());
        // Adds the painter's offset of 5 and half a pixel: an outline starting at (0, 0) gives
        // (5.5, 5.5), which rounds to (6, 6), one pixel in from the corner.
        const QPointF corner = beam->beamOutlinePath().boundingRect().topLeft() + QPointF(5.5, 5.5);
        QCOMPARE(target.pixelColor(corner.toPoint()), QColor(Qt::red));
    }

    void mappingPreviewWithoutEffectFillsTheShape()
    {
        QView2DWidget widget;
        QPainterPath circle;
        circle.addEllipse(0, 0, 100, 100);
        CMappingItem mapping(circle, 1);
        QView2DItemMapping item(&mapping, &widget);
        item.setFillColor(QColor(184, 84, 230));
        // A null image stands for no effect; the preview then shows the fill colour set just
        // before.
        item.setPreviewImage(QImage());
        const QImage preview = item.previewPixmap().toImage();
        QCOMPARE(preview.pixelColor(50, 50), QColor(184, 84, 230));
        // (1, 1) lies inside the 100 x 100 picture but about 69 units from the centre of a circle
        // of radius 50, so it must stay clear.
        QCOMPARE(preview.pixelColor(1, 1).alpha(), 0);
    }
};

// Gives this source its own main(), separate from the gesture tests, so the two sets run as
// different programs.
QTEST_MAIN(tst_View2DItems)
#include "tst_view2ditems.moc"
