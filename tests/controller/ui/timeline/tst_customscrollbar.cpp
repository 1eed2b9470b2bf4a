/*
 * Checks a zoomable scroll bar without a widget: mouse events are built by hand and passed
 * straight to the bar's handlers. The bar holds a window as two fractions of its length, from 0 to
 * 1, and the tests set that window, drag a part of the bar, then read the fractions or the zone
 * rectangles back. Pixel results follow from the rectangle given to setRect, so it is set before a
 * zone is read or a drag begins. Each test builds its own manager first and the bar on it, so no
 * state passes between tests.
 */
#include <QtTest>

#include "QtCustomScrollBar.h"
#include "QtTimeLineGenericManager.h"
#include "QtTimeLineNavBar.h"

#include <QImage>
#include <QPainter>

class tst_customscrollbar : public QObject
{
    Q_OBJECT
private slots:
    void zones_data();
    void zones();
    void zoneAt();
    void drags_data();
    void drags();
    void trackPressCentresWindow();
    void verticalBar();
    void valueKeepsSpan();
    void navBarSettings();
    void drawsWithoutRange();
};

namespace {
// Builds the event as a left-button gesture reports it: a move carries no causing button but has
// the left one held, and a release names the left button with none held any more. The same point
// serves as local, scene and global position, as there is no window to map through.
QMouseEvent scrollBarMouse(QEvent::Type type, const QPointF &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, at, at, at, button, buttons, Qt::NoModifier);
}

// Runs one press, one move and one release, and expects the bar to take all three. A failing
// QVERIFY returns from this helper only; the calling test is marked as failed but goes on with its
// next line.
void scrollBarDrag(QtCustomScrollBar &bar, const QPointF &from, const QPointF &to)
{
    QMouseEvent press = scrollBarMouse(QEvent::MouseButtonPress, from);
    QVERIFY(bar.mousePress(&press));
    QMouseEvent move = scrollBarMouse(QEvent::MouseMove, to);
    QVERIFY(bar.mouseMove(&move));
    QMouseEvent release = scrollBarMouse(QEvent::MouseButtonRelease, to);
    QVERIFY(bar.mouseRelease(&release));
}
} // namespace

void tst_customscrollbar::zones_data()
{
    QTest::addColumn<double>("barWidth");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("spanX");
    QTest::addColumn<double>("spanWidth");
    // Grips of 12 px: the window is never narrower than 30 px.
    QTest::newRow("half") << 400.0 << 0.25 << 0.75 << 100.0 << 200.0;
    QTest::newRow("whole") << 400.0 << 0.0 << 1.0 << 0.0 << 400.0;
    // 0.075 of 400 px is 30 px, just the smallest drawn width, so the window is still drawn at its
    // true place.
    QTest::newRow("exactly 2.5 grips") << 400.0 << 0.5 << 0.575 << 200.0 << 30.0;
    // The true window runs from 200 to 200.4 px. Widened to 30 px around its middle of 200.2 it
    // starts at 185.2.
    QTest::newRow("deep zoom, centred") << 400.0 << 0.5 << 0.501 << 185.2 << 30.0;
    QTest::newRow("deep zoom at the start") << 400.0 << 0.0 << 0.001 << 0.0 << 30.0;
    // Centring on 399.8 would start the window at 384.8 and run past the bar, so it is pushed back
    // to 400 - 30 = 370.
    QTest::newRow("deep zoom at the end") << 400.0 << 0.999 << 1.0 << 370.0 << 30.0;
    // A window of no length is widened like a short one: 120 - 15 = 105.
    QTest::newRow("empty window") << 400.0 << 0.3 << 0.3 << 105.0 << 30.0;
    // 20 px cannot hold 30, so the window fills the whole bar.
    QTest::newRow("bar shorter than 2.5 grips") << 20.0 << 0.4 << 0.5 << 0.0 << 20.0;
}

void tst_customscrollbar::zones()
{
    QFETCH(double, barWidth);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, spanX);
    QFETCH(double, spanWidth);
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    bar.setRect(QRectF(0, 0, barWidth, 12));
    bar.setWindow(start, end);
    QCOMPARE(bar.zoneRect(QtCustomScrollBar::BarZone), QRectF(0, 0, barWidth, 12));
    const QRectF span = bar.zoneRect(QtCustomScrollBar::WindowZone);
    QVERIFY2(qAbs(span.x() - spanX) < 1e-6, qPrintable(QString::number(span.x())));
    QVERIFY2(qAbs(span.width() - spanWidth) < 1e-6, qPrintable(QString::number(span.width())));
    const QRectF startGrip = bar.zoneRect(QtCustomScrollBar::StartGripZone);
    const QRectF endGrip = bar.zoneRect(QtCustomScrollBar::EndGripZone);
    const QRectF body = bar.zoneRect(QtCustomScrollBar::BodyZone);
    QCOMPARE(startGrip.left(), span.left());
    QCOMPARE(endGrip.right(), span.right());
    // On a short window the grips may be narrower than their set size, so this is an upper limit.
    // The next two checks keep the grips from overlapping the body.
    QVERIFY(startGrip.width() <= 12.0);
    QVERIFY(startGrip.right() <= body.left() + 1e-9);
    QVERIFY(body.right() <= endGrip.left() + 1e-9);
}

void tst_customscrollbar::zoneAt()
{
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    bar.setRect(QRectF(10, 4, 400, 12));
    bar.setWindow(0.25, 0.75);
    // Window from x 110 to 310.
    QCOMPARE(bar.zoneAt(QPointF(50, 10)), int(QtCustomScrollBar::BarZone));
    QCOMPARE(bar.zoneAt(QPointF(115, 10)), int(QtCustomScrollBar::StartGripZone));
    QCOMPARE(bar.zoneAt(QPointF(200, 10)), int(QtCustomScrollBar::BodyZone));
    QCOMPARE(bar.zoneAt(QPointF(305, 10)), int(QtCustomScrollBar::EndGripZone));
    QCOMPARE(bar.zoneAt(QPointF(200, 30)), int(QtCustomScrollBar::NoZone));
    QCOMPARE(bar.zoneAt(QPointF(5, 10)), int(QtCustomScrollBar::NoZone));
}

// A drag shifts the window by the distance moved over the bar's length: from 200 to 240 px is 40 /
// 400 = 0.1. The body keeps its span of 0.5 when it meets an end, while a grip moves its own edge
// and leaves the other.
void tst_customscrollbar::drags_data()
{
    QTest::addColumn<double>("pressX");
    QTest::addColumn<double>("moveX");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // Bar of 400 px, window 0.25 to 0.75 (100 to 300 px).
    QTest::newRow("body right") << 200.0 << 240.0 << 0.35 << 0.85;
    QTest::newRow("body left") << 200.0 << 160.0 << 0.15 << 0.65;
    QTest::newRow("body stops at the end") << 200.0 << 600.0 << 0.5 << 1.0;
    QTest::newRow("body stops at 0") << 200.0 << -300.0 << 0.0 << 0.5;
    QTest::newRow("start grip") << 105.0 << 45.0 << 0.1 << 0.75;
    QTest::newRow("start grip stops at 0") << 105.0 << -100.0 << 0.0 << 0.75;
    // The dragged edge stops 0.0001 short of the other one, so a drag leaves neither an empty nor
    // a reversed window.
    QTest::newRow("start grip never passes the end") << 105.0 << 500.0 << 0.7499 << 0.75;
    QTest::newRow("end grip") << 295.0 << 335.0 << 0.25 << 0.85;
    QTest::newRow("end grip stops at 1") << 295.0 << 900.0 << 0.25 << 1.0;
    QTest::newRow("end grip never passes the start") << 295.0 << -50.0 << 0.25 << 0.2501;
}

void tst_customscrollbar::drags()
{
    QFETCH(double, pressX);
    QFETCH(double, moveX);
    QFETCH(double, start);
    QFETCH(double, end);
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    bar.setRect(QRectF(0, 0, 400, 12));
    bar.setWindow(0.25, 0.75);
    QMouseEvent press = scrollBarMouse(QEvent::MouseButtonPress, QPointF(pressX, 6));
    QVERIFY(bar.mousePress(&press));
    QVERIFY(bar.isDragging());
    QMouseEvent move = scrollBarMouse(QEvent::MouseMove, QPointF(moveX, 6));
    QVERIFY(bar.mouseMove(&move));
    QVERIFY(qAbs(bar.windowStart() - start) < 1e-9);
    QVERIFY(qAbs(bar.windowEnd() - end) < 1e-9);
    QMouseEvent release = scrollBarMouse(QEvent::MouseButtonRelease, QPointF(moveX, 6));
    QVERIFY(bar.mouseRelease(&release));
    QVERIFY(!bar.isDragging());
}

void tst_customscrollbar::trackPressCentresWindow()
{
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    bar.setRect(QRectF(0, 0, 400, 12));
    bar.setWindow(0.0, 0.2);
    // The press alone does the work, as the move stays on the same point. 300 px is 0.75 of the
    // bar, and half the span of 0.2 on both sides gives 0.65 to 0.85.
    scrollBarDrag(bar, QPointF(300, 6), QPointF(300, 6));
    QVERIFY(qAbs(bar.windowStart() - 0.65) < 1e-9);
    QVERIFY(qAbs(bar.windowEnd() - 0.85) < 1e-9);
    // Near the end it stops there.
    scrollBarDrag(bar, QPointF(20, 6), QPointF(20, 6));
    QCOMPARE(bar.windowStart(), 0.0);
}

void tst_customscrollbar::verticalBar()
{
    QtTimeLineGenericManager manager;
    QtCustomScrollBar bar(&manager);
    bar.setOrientation(QtCustomScrollBar::Vertical);
    bar.setRect(QRectF(100, 0, 11, 200));
    bar.setGripSize(11);
    bar.setHandleInset(2.0f);
    bar.setWindow(0.5, 0.6);
    // 20 px of window drawn 27.5 px high, around its place.
    QCOMPARE(bar.zoneRect(QtCustomScrollBar::WindowZone), QRectF(100, 96.25, 11, 27.5));
    // The inset of 2 px is taken off all four sides of the window zone: 11 - 4 = 7 wide and 27.5 -
    // 4 = 23.5 high.
    QCOMPARE(bar.zoneRect(QtCustomScrollBar::BodyZone), QRectF(102, 98.25, 7, 23.5));
    QVERIFY(bar.zoneRect(QtCustomScrollBar::StartGripZone).isNull());
    // The press lies inside the body. 20 px down on a bar of 200 px is 0.1, so the start goes from
    // 0.5 to 0.6; the enlarged drawing does not change that scale.
    scrollBarDrag(bar, QPointF(105, 110), QPointF(105, 130));
    QVERIFY(qAbs(bar.windowStart() - 0.6) < 1e-9);
}

void tst_customscrollbar::valueKeepsSpan()
{
    QtTimeLineGenericManager manager;
    QtCustomScrollBar bar(&manager);
    bar.setRect(QRectF(0, 0, 11, 300));
    bar.setOrientation(QtCustomScrollBar::Vertical);
    bar.setRange(1000.0);
    bar.setWindow(0.0, 0.3);
    // A value is the window's start in units of the range: 500 of 1000 is 0.5, and the span of 0.3
    // puts the end at 0.8.
    bar.setValue(500.0);
    QCOMPARE(bar.value(), 500.0);
    QVERIFY(qAbs(bar.windowEnd() - 0.8) < 1e-9);
    // The greatest value is the range less the visible part, 1000 - 300 = 700.
    bar.setValue(5000.0);
    QVERIFY(qAbs(bar.value() - 700.0) < 1e-9);
    bar.setValue(-5.0);
    QCOMPARE(bar.value(), 0.0);
    // Bounds given in the wrong order are swapped.
    bar.setWindow(0.9, 0.2);
    QCOMPARE(bar.windowStart(), 0.2);
    QCOMPARE(bar.windowEnd(), 0.9);
}

void tst_customscrollbar::navBarSettings()
{
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    QVERIFY(bar.gripsShown());
    QCOMPARE(bar.style(), int(QtCustomScrollBar::RoundedStyle));
    QCOMPARE(bar.orientation(), int(QtCustomScrollBar::Horizontal));
    QCOMPARE(bar.gripSize(), manager.metric(39));
    QCOMPARE(bar.handleInset(), 0.0f);
}

void tst_customscrollbar::drawsWithoutRange()
{
    QtTimeLineGenericManager manager;
    QtTimeLineNavBar bar(&manager);
    QImage image(420, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar.setRect(QRectF(10, 4, 400, 12));
    bar.setWindow(0.5, 0.5);
    QPainter painter(&image);
    bar.draw(&painter);
    painter.end();
    // The handle is drawn 2.5 grips wide around the middle.
    QCOMPARE(image.pixelColor(210, 10).rgb(), manager.color(46).rgb());
    // This point is on the bar but outside the handle, which covers about x 195 to 225, so it
    // keeps the black the image was filled with.
    QCOMPARE(image.pixelColor(100, 10).rgb(), QColor(Qt::black).rgb());
}

QTEST_MAIN(tst_customscrollbar)
#include "tst_customscrollbar.moc"
