/*
 * Checks the angle geometry, screen placement, animation and modes of QControlPopup. The geometry
 * tests measure from the centre of a 101x101 popup, whose odd size gives an exact middle pixel at
 * (50, 50). The animation tests look at the state right after the call, then let the event loop
 * run until the end state is reached.
 */
#include <QtMath>
#include <QtTest>

#include "QControlPopup.h"

class tst_QControlPopup : public QObject
{
    Q_OBJECT
private slots:
    void angles_data();
    void angles();
    void centreHasNoAngle();
    void pointAt_data();
    void pointAt();
    void popupPosition_data();
    void popupPosition();
    void popupAnimatesScale();
    void closedAfterAnimation();
    void rangeMode();
};

void tst_QControlPopup::angles_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("expected");
    // Angles are in radians and grow counter-clockwise, although y points down on screen. Straight
    // right gives 2π, not 0.
    QTest::newRow("right") << QPoint(10, 0) << 2 * M_PI;
    QTest::newRow("up") << QPoint(0, -10) << M_PI / 2;
    QTest::newRow("left") << QPoint(-10, 0) << M_PI;
    QTest::newRow("down") << QPoint(0, 10) << 3 * M_PI / 2;
}

void tst_QControlPopup::angles()
{
    QFETCH(QPoint, offset);
    QFETCH(double, expected);
    QControlPopup popup;
    popup.resize(101, 101);
    const QPoint c = popup.rect().center();
    QVERIFY(qAbs(popup.angleAt(c + offset) - expected) < 1e-9);
    QCOMPARE(popup.distanceFromCenter(c + offset), 10.0);
}

void tst_QControlPopup::centreHasNoAngle()
{
    QControlPopup popup;
    popup.resize(101, 101);
    // NaN equals nothing, not even itself, so an ordinary compare could not check this.
    QVERIFY(qIsNaN(popup.angleAt(popup.rect().center())));
}

void tst_QControlPopup::pointAt_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("90 is up") << 90.0 << QPoint(0, -20);
    QTest::newRow("0 is right") << 0.0 << QPoint(20, 0);
    QTest::newRow("180 is left") << 180.0 << QPoint(-20, 0);
}

void tst_QControlPopup::pointAt()
{
    QFETCH(double, degrees);
    QFETCH(QPoint, offset);
    QControlPopup popup;
    popup.resize(101, 101);
    QCOMPARE(popup.pointAt(degrees, 20), popup.rect().center() + offset);
}

void tst_QControlPopup::popupPosition_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QSize s(100, 80);
    QTest::newRow("inside") << QPoint(400, 300) << s << QPoint(350, 260);
    QTest::newRow("top left corner") << QPoint(0, 0) << s << QPoint(0, 0);
    // Centred, the popup would start at (749, 559). The right() of an 800 wide rect is 799, so the
    // limits are 799 - 100 = 699 and 599 - 80 = 519.
    QTest::newRow("bottom right corner") << QPoint(799, 599) << s << QPoint(699, 519);
    // Centring gives (-50, -50), yet the far edges have the last word over 0: 799 - 900 = -101 and
    // 599 - 700 = -101.
    QTest::newRow("larger than screen") << QPoint(400, 300) << QSize(900, 700) << QPoint(-101, -101);
}

void tst_QControlPopup::popupPosition()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(QControlPopup::popupPosition(pos, size, size, QRect(0, 0, 800, 600)), expected);
}

void tst_QControlPopup::popupAnimatesScale()
{
    QControlPopup popup;
    popup.resize(100, 100);
    QCOMPARE(popup.scale(), 1.0);
    popup.showPopup(QPoint(300, 300), false);
    QVERIFY(popup.isPopupMode());
    QVERIFY(popup.windowFlags() & Qt::Popup);
    QVERIFY(popup.isVisible());
    QVERIFY(popup.scale() < 1.0);
    QTRY_COMPARE(popup.scale(), 1.0);
}

void tst_QControlPopup::closedAfterAnimation()
{
    QControlPopup popup;
    popup.resize(100, 100);
    popup.showAtFullScale();
    QSignalSpy closed(&popup, &QControlPopup::closed);
    QVERIFY(popup.closeAnimated());
    // The signal belongs to the end of the animation, not to the call that starts it.
    QCOMPARE(closed.count(), 0);
    QVERIFY(popup.isVisible());
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!popup.isVisible());
    QCOMPARE(popup.scale(), 0.0);
}

void tst_QControlPopup::rangeMode()
{
    QControlPopup popup;
    QVERIFY(!popup.rangeMode());
    popup.setRangeMode(true);
    QVERIFY(popup.rangeMode());
    QVERIFY(!popup.isPressed());
    // Goes through the meta-object: an undeclared name would become a dynamic property and leave
    // scale() as it was.
    popup.setProperty("scale", 0.5);
    QCOMPARE(popup.scale(), 0.5);
}

QTEST_MAIN(tst_QControlPopup)
#include "tst_QControlPopup.moc"
