/*
 * Tests a colour wheel in both directions: from a point to a colour by mouse, touch or direct
 * query, and from a colour to the cursor's position. In the disc, angle gives the hue and distance
 * from the centre the saturation; in the rectangular display the two axes take these roles. User
 * input emits colorChanged, while setting the colour from code moves the cursor silently. Other
 * tests cover hover, scaling and the painted image.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlColorWheel.h"

class tst_QKvlColorWheel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pick_data();
    void pick();
    void dragBeyondRimStaysOnRim();
    void setCurrentColorMovesCursorQuietly();
    void hoverOverCursor();
    void scaleFactorHalvesLengths();
    void discImage();
    void rectangleDisplay_data();
    void rectangleDisplay();
    void oneFingerTouchPicks();
};

namespace {
void kvlColorWheelMouse(QWidget *w, QEvent::Type type, const QPoint &local)
{
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    // Moves carry the left button as held even where a test has sent no press. The wheel therefore
    // has to tell a drag from a hover by the press it received, not by this field.
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QPoint kvlColorWheelCentre(const QKvlColorWheel &wheel)
{
    const int m = int(wheel.margin());
    // Margin plus radius is the centre on both axes: 16 + 93 = 109 at full size, half of 218.
    return QPoint(m + wheel.discRadius(), m + wheel.discRadius());
}
} // namespace

void tst_QKvlColorWheel::initTestCase()
{
    kitTestStyle();
}

void tst_QKvlColorWheel::pick_data()
{
    // Offsets from the disc centre; hue -1 means achromatic (white).
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::newRow("centre is white") << QPoint(0, 0) << -1.0 << 0.0;
    // Hue starts at the top and runs clockwise, a quarter turn adding 0.25. Saturation is the
    // distance divided by the radius of 93, so 40 pixels give about 0.43 and 93 give 1.
    QTest::newRow("above is red") << QPoint(0, -40) << 0.0 << 40 / 93.0;
    QTest::newRow("right is yellow-green") << QPoint(40, 0) << 0.25 << 40 / 93.0;
    QTest::newRow("below is cyan") << QPoint(0, 40) << 0.5 << 40 / 93.0;
    QTest::newRow("left is violet") << QPoint(-93, 0) << 0.75 << 1.0;
}

void tst_QKvlColorWheel::pick()
{
    QFETCH(QPoint, offset);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QKvlColorWheel wheel;
    QCOMPARE(wheel.objectName(), QStringLiteral("QKvlColorWheel"));
    QCOMPARE(wheel.size(), QSize(218, 218));
    QCOMPARE(wheel.discRadius(), 93);
    QSignalSpy spy(&wheel, &QKvlColorWheel::colorChanged);
    const QPoint p = kvlColorWheelCentre(wheel) + offset;
    kvlColorWheelMouse(&wheel, QEvent::MouseButtonPress, p);
    QCOMPARE(spy.count(), 1);
    const QColor picked = spy.first().first().value<QColor>();
    QCOMPARE(picked, wheel.currentColor());
    QCOMPARE(picked.value(), 255);
    if (hue < 0) {
        QCOMPARE(picked.rgb(), QColor(Qt::white).rgb());
    } else {
        // 1.0 and 0.0 are the same red, so 1.0 is folded to 0 before the difference is taken.
        const double h = picked.hsvHueF() >= 1.0 ? 0.0 : picked.hsvHueF();
        QVERIFY2(qAbs(h - hue) < 0.002, qPrintable(QString::number(h)));
    }
    QVERIFY(qAbs(picked.hsvSaturationF() - saturation) < 0.01);
    QCOMPARE(wheel.cursorPosition(), p);
    kvlColorWheelMouse(&wheel, QEvent::MouseButtonRelease, p);
    QVERIFY(wheel.isHovered());
    QCOMPARE(wheel.cursor().shape(), Qt::PointingHandCursor);
}

void tst_QKvlColorWheel::dragBeyondRimStaysOnRim()
{
    QKvlColorWheel wheel;
    const QPoint c = kvlColorWheelCentre(wheel);
    QSignalSpy spy(&wheel, &QKvlColorWheel::colorChanged);
    kvlColorWheelMouse(&wheel, QEvent::MouseButtonPress, c);
    kvlColorWheelMouse(&wheel, QEvent::MouseMove, c + QPoint(0, 150));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(wheel.currentColor().hsvSaturationF(), 1.0);
    // The point 150 below the centre is pulled back along its direction to the radius of 93, which
    // also means full saturation.
    QCOMPARE(wheel.cursorPosition(), c + QPoint(0, 93));
    kvlColorWheelMouse(&wheel, QEvent::MouseMove, c + QPoint(150, 0));
    QCOMPARE(wheel.cursorPosition(), c + QPoint(93, 0));
    kvlColorWheelMouse(&wheel, QEvent::MouseButtonRelease, c + QPoint(150, 0));
    // After the release, moves only update the hover state.
    kvlColorWheelMouse(&wheel, QEvent::MouseMove, c);
    // The press and the two drag moves make three signals; the move after the release must add
    // none.
    QCOMPARE(spy.count(), 3);
}

void tst_QKvlColorWheel::setCurrentColorMovesCursorQuietly()
{
    QKvlColorWheel wheel;
    QSignalSpy spy(&wheel, &QKvlColorWheel::colorChanged);
    const QPoint c = kvlColorWheelCentre(wheel);
    QCOMPARE(wheel.cursorPosition(), c);
    wheel.setCurrentColor(Qt::cyan);
    QCOMPARE(wheel.cursorPosition(), c + QPoint(0, 93));
    wheel.setCurrentColor(Qt::red);
    QCOMPARE(wheel.cursorPosition(), c + QPoint(0, -93));
    wheel.setCurrentColor(QColor::fromHsvF(0.25, 0.5, 1.0));
    // Half saturation gives 46.5 pixels, which qRound() turns into 47, to the right for hue 0.25.
    QCOMPARE(wheel.cursorPosition(), c + QPoint(qRound(93 * 0.5), 0));
    // The setter stays silent, so a listener that writes the colour back cannot start a loop.
    QCOMPARE(spy.count(), 0);
}

void tst_QKvlColorWheel::hoverOverCursor()
{
    QKvlColorWheel wheel;
    wheel.setCurrentColor(Qt::red);
    const QPoint cursor = wheel.cursorPosition();
    // This point is about 14 pixels from the cursor's centre and still counts as over it; the one
    // 20 pixels away does not.
    kvlColorWheelMouse(&wheel, QEvent::MouseMove, cursor + QPoint(10, 10));
    QVERIFY(wheel.isHovered());
    QCOMPARE(wheel.cursor().shape(), Qt::PointingHandCursor);
    kvlColorWheelMouse(&wheel, QEvent::MouseMove, cursor + QPoint(20, 0));
    QVERIFY(!wheel.isHovered());
    QCOMPARE(wheel.cursor().shape(), Qt::ArrowCursor);
}

void tst_QKvlColorWheel::scaleFactorHalvesLengths()
{
    QKvlColorWheel wheel;
    wheel.setCurrentColor(Qt::red);
    wheel.setScaleFactor(0.5f);
    QCOMPARE(wheel.size(), QSize(109, 109));
    QCOMPARE(wheel.margin(), 8.0);
    QCOMPARE(wheel.cursorRadius(), 6.0);
    QCOMPARE(wheel.discRadius(), 46);
    // Half of 93 is 46.5, and the radius is cut to 46. Red sits at the top of the disc, so x is
    // margin plus radius, 54, and y is the margin alone.
    QCOMPARE(wheel.cursorPosition(), QPoint(8 + 46, 8));
    QCOMPARE(wheel.wheelImage().size(), QSize(109, 109));
    QCOMPARE(wheel.baseSize(), 218);
}

void tst_QKvlColorWheel::discImage()
{
    QKvlColorWheel wheel;
    wheel.show();
    const QImage &image = wheel.wheelImage();
    QCOMPARE(image.devicePixelRatio(), wheel.devicePixelRatioF());
    const QPoint c = kvlColorWheelCentre(wheel);
    // Red at the top of the disc, cyan at the bottom, white in the middle,
    // transparent in the corners.
    const QColor top = image.pixelColor(c + QPoint(0, -88));
    QVERIFY(top.red() > 200 && top.green() < 80 && top.blue() < 80);
    const QColor bottom = image.pixelColor(c + QPoint(0, 88));
    QVERIFY(bottom.red() < 80 && bottom.green() > 200 && bottom.blue() > 200);
    const QColor middle = image.pixelColor(c);
    QVERIFY(middle.red() > 240 && middle.green() > 240 && middle.blue() > 240);
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    // A new background redraws the ring behind the hues.
    const QColor ringBefore = image.pixelColor(c + QPoint(0, -100));
    wheel.setColor(Qt::black);
    QVERIFY(wheel.wheelImage().pixelColor(c + QPoint(0, -100)) != ringBefore);
    QCOMPARE(wheel.wheelImage().pixelColor(c + QPoint(0, -100)).rgb(), QColor(Qt::black).rgb());
}

void tst_QKvlColorWheel::rectangleDisplay_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << QPoint(0, 0) << 0.0 << 1.0 << true;
    // Hue runs across the width and saturation falls from 1 at the top to 0 at the bottom. 218 / 4
    // is cut to 54, and 54 / 218 is about 0.248, within the tolerance of 0.01.
    QTest::newRow("quarter across, half down") << QPoint(218 / 4, 109) << 0.25 << 0.5 << true;
    // A point below the widget still yields a colour, with saturation held at 0, but is reported
    // as outside.
    QTest::newRow("below the bottom") << QPoint(109, 300) << 0.5 << 0.0 << false;
}

void tst_QKvlColorWheel::rectangleDisplay()
{
    QFETCH(QPoint, point);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(bool, inside);
    QKvlColorWheel wheel;
    wheel.setDisplayMode(0);
    bool in = false;
    const QColor colour = wheel.colorAt(point, &in);
    QCOMPARE(in, inside);
    QVERIFY(qAbs(colour.hsvSaturationF() - saturation) < 0.01);
    // A colour without saturation has no hue (Qt answers -1), so the hue is compared only for
    // coloured points.
    if (saturation > 0)
        QVERIFY(qAbs(colour.hsvHueF() - hue) < 0.01);
    // Grey has neither hue nor saturation and maps to the bottom left corner.
    QCOMPARE(wheel.positionFromColor(QColor(128, 128, 128)), QPoint(0, wheel.height()));
    QCOMPARE(wheel.positionFromColor(QColor::fromHsvF(0.5, 1.0, 1.0)), QPoint(109, 0));
}

void tst_QKvlColorWheel::oneFingerTouchPicks()
{
    QKvlColorWheel wheel;
    QSignalSpy spy(&wheel, &QKvlColorWheel::colorChanged);
    QTouchEvent::TouchPoint point(0);
    point.setState(Qt::TouchPointPressed);
    point.setPos(QPointF(kvlColorWheelCentre(wheel) + QPoint(0, 40)));
    QTouchEvent touch(QEvent::TouchBegin, nullptr, Qt::NoModifier, Qt::TouchPointPressed, {point});
    // The touch is sent directly to the widget, and the press alone must pick: 40 below the centre
    // is hue 0.5.
    QApplication::sendEvent(&wheel, &touch);
    QCOMPARE(spy.count(), 1);
    QVERIFY(qAbs(wheel.currentColor().hsvHueF() - 0.5) < 0.002);
}

QTEST_MAIN(tst_QKvlColorWheel)
#include "tst_QKvlColorWheel.moc"
