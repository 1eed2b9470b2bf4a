/*
 * Tests a colour wheel of radius 100 by hovering, pressing, dragging and releasing at chosen
 * angles, then reading zone(), the colours and the recorded signals. Tests of the rings in control
 * types 0 and 1 hover before they press, so that the part under the pointer is known by then.
 * Moves in a drag send colorChanging and the release sends colorChanged. Control type 2 needs
 * setClassicAllowed(true) first.
 */
#include <QtTest>

#include <QActionGroup>
#include <QColorDialog>
#include <QtMath>

#include "KitTestSupport.h"
#include "QColorWheel.h"

namespace {
// Angles run counter-clockwise from the right, around the centre (100, 100). The sine is
// subtracted because widget y grows downwards: 45 degrees at radius 85 gives (160, 40).
QPoint colorWheelAt(double degrees, double radius)
{
    const double t = qDegreesToRadians(degrees);
    return QPoint(qRound(100 + radius * qCos(t)), qRound(100 - radius * qSin(t)));
}

// The button argument is the one that changed and buttons are those still held. Moves in a drag
// therefore pass NoButton for the first, and a release passes NoButton for the second.
void colorWheelSend(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                    Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// Hovers twice: the first move may be the echo of an earlier pointer warp.
void colorWheelHover(QWidget *w, const QPoint &pos)
{
    colorWheelSend(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    colorWheelSend(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}
} // namespace

class tst_QColorWheel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kitTestStyle();
        // QSignalSpy can store a RangeColor argument only when the type is known to the meta-type
        // system.
        qRegisterMetaType<RangeColor>();
    }
    void geometry_data();
    void geometry();
    void sameRgbKeepsTo();
    void singleColourFollows();
    void markerAngles_data();
    void markerAngles();
    void classicNeedsPermission();
    void menuWithoutClassic();
    void hueHover_data();
    void hueHover();
    void hueRelativeDrag();
    void clickSnapsHue_data();
    void clickSnapsHue();
    void valueHandleBottom();
    void blackHueHandle();
    void rgbRedBeyondArc();
    void releaseEmitsSingle();
    void classicSlotStops_data();
    void classicSlotStops();
    void classicHueWrapsAndCentre();
    void altPressIgnored();
    void dialogAccepted();
};

void tst_QColorWheel::geometry_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("inside");
    // Radii fall on both sides of an edge, for instance 65 and 72 around the disc radius of 70.
    // The points lie at 30 degrees, clear of the slot at the bottom.
    QTest::newRow("hue ring 85") << "hue" << 85.0 << true;
    QTest::newRow("hue ring 66") << "hue" << 66.0 << false;
    QTest::newRow("step ring 66") << "step" << 66.0 << true;
    QTest::newRow("centre 20") << "centre" << 20.0 << true;
    QTest::newRow("centre 31") << "centre" << 31.0 << false;
    QTest::newRow("rgb ring 60") << "rgb" << 60.0 << true;
    QTest::newRow("rgb ring 50") << "rgb" << 50.0 << false;
    QTest::newRow("disc 65") << "disc" << 65.0 << true;
    QTest::newRow("disc 72") << "disc" << 72.0 << false;
    QTest::newRow("classic ring 85") << "ring" << 85.0 << true;
}

void tst_QColorWheel::geometry()
{
    QFETCH(QString, path);
    QFETCH(double, radius);
    QColorWheel wheel(nullptr, 100, true);
    QCOMPARE(wheel.size(), QSize(201, 201));
    QCOMPARE(wheel.discRadius(), 70);
    // The slot is centred on 270 degrees, straight down, and reaches 3.14 degrees to either side.
    QVERIFY(qAbs(wheel.slotRightAngle() - 273.14) < 0.1);
    QVERIFY(qAbs(wheel.slotLeftAngle() - 266.86) < 0.1);
    const QPoint p = colorWheelAt(30, radius);
    const QPainterPath &shape = path == "hue"      ? wheel.hueRing()
                                : path == "step"   ? wheel.stepRing()
                                : path == "centre" ? wheel.hsvCentre()
                                : path == "rgb"    ? wheel.rgbRing()
                                : path == "disc"   ? wheel.classicDisc()
                                                   : wheel.classicRing();
    QTEST(shape.contains(p), "inside");
}

void tst_QColorWheel::sameRgbKeepsTo()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(QColor(10, 20, 30, 255));
    QSignalSpy spy(&wheel, &QColorWheel::colorChanging);
    // Same RGB with another alpha: the stored colour keeps alpha 255, yet the signal is still
    // sent.
    wheel.setColors(QColor(10, 20, 30, 40), QColor(), 0);
    QCOMPARE(wheel.to().alpha(), 255);
    QCOMPARE(spy.count(), 1);
}

void tst_QColorWheel::singleColourFollows()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColors(Qt::red, Qt::blue, 0);
    QCOMPARE(wheel.from(), wheel.to());
    wheel.setRangeMode(true);
    // The first argument ends up in to() and the second in from(), which has a colour of its own
    // only in range mode.
    wheel.setColors(Qt::green, Qt::blue, 0);
    QCOMPARE(wheel.from(), QColor(Qt::blue));
}

void tst_QColorWheel::markerAngles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("angle");
    QTest::newRow("saturation 0") << "s" << 0 << 260;
    // Saturation runs down the left side from 260 to 98 degrees. Value starts at 280, covers 160
    // degrees and wraps only past 360: 127 gives 280 + 79.7, cut to 359, 128 gives 360, and 255
    // gives 440 - 360 = 80. Red covers the 120 degrees from -30 to 90.
    QTest::newRow("saturation 255") << "s" << 255 << 98;
    QTest::newRow("value 0") << "v" << 0 << 280;
    QTest::newRow("value 127") << "v" << 127 << 359;
    QTest::newRow("value 128") << "v" << 128 << 360;
    QTest::newRow("value 255") << "v" << 255 << 80;
    QTest::newRow("red 0") << "r" << 0 << -30;
    QTest::newRow("red 255") << "r" << 255 << 90;
}

void tst_QColorWheel::markerAngles()
{
    QFETCH(QString, kind);
    QFETCH(int, input);
    const int angle = kind == "s"   ? QColorWheel::saturationMarkerAngle(input)
                      : kind == "v" ? QColorWheel::valueMarkerAngle(input)
                                    : QColorWheel::redMarkerAngle(input);
    QTEST(angle, "angle");
}

void tst_QColorWheel::classicNeedsPermission()
{
    QColorWheel wheel(nullptr, 100, true);
    QSignalSpy spy(&wheel, &QColorWheel::controlTypeChanged);
    wheel.setControlType(2);
    // The refused type leaves 0 in place, and the signal is still sent.
    QCOMPARE(wheel.controlType(), 0);
    QCOMPARE(spy.count(), 1);
    wheel.setClassicAllowed(true);
    wheel.setControlType(2);
    QCOMPARE(wheel.controlType(), 2);
    QVERIFY(qAbs(wheel.classicValueMarkerAngle(255) - wheel.slotRightAngle()) < 1e-9);
    QVERIFY(qAbs(wheel.classicValueMarkerAngle(0) - wheel.slotLeftAngle()) < 1e-9);
}

void tst_QColorWheel::menuWithoutClassic()
{
    QColorWheel wheel(nullptr, 100, true);
    QActionGroup *group = wheel.modeActions();
    QCOMPARE(group->actions().size(), 2);
    QCOMPARE(group->actions().at(0)->text(), QStringLiteral("HSV"));
    wheel.setClassicAllowed(true);
    QCOMPARE(wheel.modeActions()->actions().size(), 2);
    // This group came from the first modeActions call, so it must stay valid and connected after
    // the second.
    group->actions().at(1)->trigger();
    QCOMPARE(wheel.controlType(), 1);
}

void tst_QColorWheel::hueHover_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("zone");
    // Red has hue 0, so its marker sits at 0 degrees; close to it the zone is 5 instead of the
    // ring's 1.
    QTest::newRow("5 degrees from marker") << 5.0 << 5;
    QTest::newRow("far from marker") << 45.0 << 1;
}

void tst_QColorWheel::hueHover()
{
    QFETCH(double, angle);
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(Qt::red);
    colorWheelHover(&wheel, colorWheelAt(angle, 85));
    QTEST(wheel.zone(), "zone");
}

void tst_QColorWheel::hueRelativeDrag()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(Qt::red);
    const QPoint p = colorWheelAt(45, 85);
    colorWheelHover(&wheel, p);
    QSignalSpy changing(&wheel, &QColorWheel::colorChanging);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, p);
    colorWheelSend(&wheel, QEvent::MouseMove, p + QPoint(0, 20), Qt::NoButton);
    // The press at 45 degrees does not make the hue jump to 45. The drag is relative: 20 pixels
    // down turn hue 0 into 10, half a degree per pixel.
    QCOMPARE(wheel.to().hsvHue(), 10);
    QCOMPARE(wheel.from(), wheel.to());
    QCOMPARE(changing.count(), 1);
    QCOMPARE(changing.at(0).at(1).value<uchar>(), uchar(1));
    colorWheelSend(&wheel, QEvent::MouseButtonRelease, p + QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(wheel.to().hsvHue(), 10); // a drag does not snap
}

void tst_QColorWheel::clickSnapsHue_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("hue");
    // A click without a move snaps to the nearest multiple of 60: 100 / 60 is about 1.67, giving
    // 120, and 335 goes to 360, which is stored as 0.
    QTest::newRow("100") << 100.0 << 120;
    QTest::newRow("29") << 29.0 << 0;
    QTest::newRow("200") << 200.0 << 180;
    QTest::newRow("335") << 335.0 << 0;
}

void tst_QColorWheel::clickSnapsHue()
{
    QFETCH(double, angle);
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(QColor::fromHsv(250, 255, 255));
    const QPoint p = colorWheelAt(angle, 85);
    colorWheelHover(&wheel, p);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, p);
    colorWheelSend(&wheel, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QTEST(wheel.to().hsvHue(), "hue");
}

void tst_QColorWheel::valueHandleBottom()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(QColor::fromHsv(0, 255, 239));
    const QPoint handle = colorWheelAt(80, 45);
    colorWheelHover(&wheel, handle);
    QCOMPARE(wheel.zone(), 9);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, handle);
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(271, 45), Qt::NoButton);
    // 271 degrees lies past the dark end of the value arc at 280, and there the value stops at 1,
    // not 0.
    QCOMPARE(wheel.to().value(), 1);
}

void tst_QColorWheel::blackHueHandle()
{
    QColorWheel wheel(nullptr, 100, true);
    // Black has no hue (QColor reports -1), so its marker is placed at 0 degrees.
    wheel.setColor(Qt::black);
    const QPoint handle = colorWheelAt(0.5, 85);
    colorWheelHover(&wheel, handle);
    QCOMPARE(wheel.zone(), 5);
    QSignalSpy changing(&wheel, &QColorWheel::colorChanging);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, handle);
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(60, 85), Qt::NoButton);
    // A hue cannot show on black, so dragging the handle lifts saturation and value to full. The
    // hue follows the pointer's angle, within 1 because the point is rounded to whole pixels.
    QCOMPARE(wheel.to().hsvSaturation(), 255);
    QCOMPARE(wheel.to().value(), 255);
    QVERIFY(qAbs(wheel.to().hsvHue() - 60) <= 1);
    // The second signal argument is 0 for this drag on the handle and 1 for the relative drag in
    // hueRelativeDrag.
    QCOMPARE(changing.last().at(1).value<uchar>(), uchar(0));
}

void tst_QColorWheel::rgbRedBeyondArc()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setControlType(1);
    wheel.setColor(QColor(128, 0, 0));
    const int angle = QColorWheel::redMarkerAngle(128);
    const QPoint handle = colorWheelAt(angle, 80);
    colorWheelHover(&wheel, handle);
    QCOMPARE(wheel.zone(), 14);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, handle);
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(120, 80), Qt::NoButton);
    // Leaving red's arc by either end gives 0, even past 90 degrees, the end that stands for 255.
    // The drag stays alive, so returning to 30 degrees brings red back near 128.
    QCOMPARE(wheel.to().red(), 0);
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(30, 80), Qt::NoButton);
    QVERIFY(wheel.to().red() > 100);
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(-40, 80), Qt::NoButton);
    QCOMPARE(wheel.to().red(), 0);
}

void tst_QColorWheel::releaseEmitsSingle()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(Qt::red);
    const QPoint p = colorWheelAt(45, 85);
    colorWheelHover(&wheel, p);
    QSignalSpy changed(&wheel, &QColorWheel::colorChanged);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, p);
    colorWheelSend(&wheel, QEvent::MouseMove, p + QPoint(0, 8), Qt::NoButton);
    colorWheelSend(&wheel, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(changed.count(), 1);
    const RangeColor range = changed.at(0).at(0).value<RangeColor>();
    // Outside range mode the from colour is sent invalid and only to is set.
    QVERIFY(!range.from.isValid());
    QCOMPARE(range.to, wheel.to());
}

void tst_QColorWheel::classicSlotStops_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("value");
    QTest::newRow("from the bright side") << 280.0 << 255;
    QTest::newRow("from the dark side") << 260.0 << 1;
}

void tst_QColorWheel::classicSlotStops()
{
    QFETCH(double, start);
    QColorWheel wheel(nullptr, 100, true);
    wheel.setClassicAllowed(true);
    wheel.setControlType(2);
    wheel.setColor(QColor::fromHsv(30, 200, 200));
    colorWheelSend(&wheel, QEvent::MouseButtonPress, colorWheelAt(start, 88));
    QCOMPARE(wheel.zone(), 3);
    // Stops just short of the slot before the jump to its middle at (100, 190). Both rows end on
    // that same point, so the side the drag came from decides the result.
    colorWheelSend(&wheel, QEvent::MouseMove, colorWheelAt(start > 270 ? 275 : 265, 88), Qt::NoButton);
    colorWheelSend(&wheel, QEvent::MouseMove, QPoint(100, 190), Qt::NoButton);
    QTEST(wheel.to().value(), "value");
    QCOMPARE(wheel.from(), wheel.to());
}

void tst_QColorWheel::classicHueWrapsAndCentre()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setClassicAllowed(true);
    wheel.setControlType(2);
    wheel.setColor(QColor::fromHsv(200, 100, 200));
    colorWheelSend(&wheel, QEvent::MouseButtonPress, QPoint(100, 100));
    // The centre has no angle, so the hue is kept and only the saturation drops to 0.
    QCOMPARE(wheel.to().hsvHue(), 200);
    QCOMPARE(wheel.to().hsvSaturation(), 0);
    colorWheelSend(&wheel, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, QPoint(150, 100));
    // Straight right is angle 0. QColor::fromHsv returns an invalid colour for hue 360, so the hue
    // has to wrap to 0. Saturation is about 50 / 70 of 255, or 182.
    QVERIFY(wheel.to().isValid());
    QCOMPARE(wheel.to().hsvHue(), 0);
    QVERIFY(wheel.to().hsvSaturation() > 150);
}

void tst_QColorWheel::altPressIgnored()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setClassicAllowed(true);
    wheel.setControlType(2);
    wheel.setColor(Qt::red);
    QSignalSpy changing(&wheel, &QColorWheel::colorChanging);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, colorWheelAt(120, 40), Qt::LeftButton, Qt::LeftButton,
                   Qt::AltModifier);
    QCOMPARE(changing.count(), 0);
    QVERIFY(!wheel.isPressed());
}

void tst_QColorWheel::dialogAccepted()
{
    QColorWheel wheel(nullptr, 100, true);
    wheel.setColor(Qt::red);
    QSignalSpy changed(&wheel, &QColorWheel::colorChanged);
    colorWheelSend(&wheel, QEvent::MouseButtonPress, QPoint(100, 100));
    // The dialog must open without blocking, or the press would not return here.
    QVERIFY(wheel.colorDialog());
    QVERIFY(wheel.colorDialog()->isVisible());
    wheel.colorDialog()->setCurrentColor(Qt::blue);
    QCOMPARE(wheel.to(), QColor(Qt::blue));
    wheel.colorDialog()->accept();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!changed.at(0).at(0).value<RangeColor>().from.isValid());
    // No event loop runs after accept, so the wheel must have let go of the dialog by the time
    // that call returns.
    QVERIFY(!wheel.colorDialog());
}

QTEST_MAIN(tst_QColorWheel)
#include "tst_QColorWheel.moc"
