/*
 * Checks a pan/tilt grid whose value is a pair from 0 to 1, using simulated mouse, key, focus and
 * touch input on a 200 x 200 widget. At that size one pixel is worth 0.005, and the vertical axis
 * is flipped so that 1 is at the top. A press moves the handle at once and emits positionChanging,
 * as does each real step of a drag, and the release emits positionChanged. The tooltip is a shared
 * instance that must exist before any grid is used, so it is created once for the whole run.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QPanTiltGrid.h"
#include "QTooltipLabel.h"

class tst_QPanTiltGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void click_data();
    void click();
    void dragClampsAtEdges();
    void fineDragHoldsPointer();
    void moveAwayFromHandleChangesNothing();
    void focusLoss_data();
    void focusLoss();
    void formatPercent_data();
    void formatPercent();
    void hoverTip();
    void conversions();
    void background();
    void oneFingerTouchMovesHandle();

private:
    // Passed to the shared tooltip as its window. It lives from initTestCase() to
    // cleanupTestCase(), longer than the tooltip.
    QWidget *m_window = nullptr;
};

namespace {
// Derives the button arguments from the event type. Moves always report the left button as held,
// even with no press before them; hoverTip() uses such moves and still expects plain hovering.
void panTiltGridMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// A shown 200 x 200 grid (its grid rectangle follows resize events).
QPanTiltGrid *panTiltGridMake()
{
    auto *grid = new QPanTiltGrid;
    // The grids are owned by a QScopedPointer in the tests, so a grid that deleted itself on close
    // would be deleted twice.
    grid->setAttribute(Qt::WA_DeleteOnClose, false);
    grid->resize(200, 200);
    // Qt holds back the resize event of a hidden widget until it is shown, so the grid rectangle
    // is right only after this call.
    grid->show();
    return grid;
}
} // namespace

void tst_QPanTiltGrid::initTestCase()
{
    kitTestStyle();
    m_window = new QWidget;
    QTooltipLabel::createInstance(m_window);
}

void tst_QPanTiltGrid::cleanupTestCase()
{
    // The tooltip goes before the window it was created with, so it never refers to a deleted
    // window.
    QTooltipLabel::destroyInstance();
    delete m_window;
}

void tst_QPanTiltGrid::click_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPointF>("value");
    QTest::newRow("top-left pixel") << QPoint(0, 0) << QPointF(0, 1);
    QTest::newRow("middle") << QPoint(100, 100) << QPointF(0.5, 0.5);
    // 199 / 200 = 0.995, so a click inside the widget cannot reach 1.0 on pan or 0.0 on tilt.
    // Those ends need a drag past the edge.
    QTest::newRow("bottom-right pixel") << QPoint(199, 199) << QPointF(0.995, 0.005);
    QTest::newRow("lower left quarter") << QPoint(50, 150) << QPointF(0.25, 0.25);
    // 33 / 200 = 0.165 for pan; tilt counts from the bottom, 1 - 67 / 200 = 0.665.
    QTest::newRow("rounded to 0.001") << QPoint(33, 67) << QPointF(0.165, 0.665);
}

void tst_QPanTiltGrid::click()
{
    QFETCH(QPoint, point);
    QFETCH(QPointF, value);
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    QSignalSpy changing(grid.data(), &QPanTiltGrid::positionChanging);
    QSignalSpy changed(grid.data(), &QPanTiltGrid::positionChanged);
    panTiltGridMouse(grid.data(), QEvent::MouseButtonPress, point);
    QCOMPARE(grid->value(), value);
    QCOMPARE(changing.count(), 1);
    QCOMPARE(changing.first().first().toPointF(), value);
    QVERIFY(grid->isHovered());
    // The press already sets the value and emits a step, but the final signal must wait for the
    // release.
    QCOMPARE(changed.count(), 0);
    panTiltGridMouse(grid.data(), QEvent::MouseButtonRelease, point);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!grid->isDragging());
}

void tst_QPanTiltGrid::dragClampsAtEdges()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    QSignalSpy changing(grid.data(), &QPanTiltGrid::positionChanging);
    panTiltGridMouse(grid.data(), QEvent::MouseButtonPress, QPoint(100, 100));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(120, 90));
    // 20 pixels right and 10 up from the middle: 0.5 + 20 / 200 = 0.6 and 0.5 + 10 / 200 = 0.55.
    QCOMPARE(grid->value(), QPointF(0.6, 0.55));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(900, 90));
    // Each axis is clamped on its own: pan stops at 1.0 while tilt still follows the pointer.
    QCOMPARE(grid->value(), QPointF(1.0, 0.55));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(900, 900));
    QCOMPARE(grid->value(), QPointF(1.0, 0.0));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(-50, -50));
    QCOMPARE(grid->value(), QPointF(0.0, 1.0));
    // One step from the press and one from each of the four moves.
    QCOMPARE(changing.count(), 5);
    // The same position as the last (clamped) one is no step.
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(0, 0));
    QCOMPARE(changing.count(), 5);
    panTiltGridMouse(grid.data(), QEvent::MouseButtonRelease, QPoint(0, 0));
}

// With Shift held the handle moves at a hundredth of the normal speed, and the hidden pointer is
// put back to the press point after a step, so the screen edge cannot stop a long drag.
void tst_QPanTiltGrid::fineDragHoldsPointer()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    const QPoint press(100, 100);
    // The test compares real pointer positions, and synthetic events do not move the pointer, so
    // it is placed by hand first.
    QCursor::setPos(grid->mapToGlobal(press));
    panTiltGridMouse(grid.data(), QEvent::MouseButtonPress, press, Qt::ShiftModifier);
    QCOMPARE(grid->cursor().shape(), Qt::BlankCursor);
    panTiltGridMouse(grid.data(), QEvent::MouseMove, press + QPoint(200, 0), Qt::ShiftModifier);
    // 200 pixels are a full width, 1.0, and a hundredth of that is 0.01.
    QCOMPARE(grid->value(), QPointF(0.51, 0.5));
    QCOMPARE(QCursor::pos(), grid->mapToGlobal(press));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, press + QPoint(0, 4), Qt::ShiftModifier);
    // 4 pixels down are 0.02, scaled to 0.0002, which needs the fourth decimal of fine mode. Pan
    // stays at 0.51 because the step is measured from the press point, not from the last event.
    QCOMPARE(grid->value(), QPointF(0.51, 0.4998));
    // The release puts the pointer back on the handle.
    panTiltGridMouse(grid.data(), QEvent::MouseButtonRelease, press, Qt::ShiftModifier);
    QCOMPARE(QCursor::pos(), grid->mapToGlobal(grid->valueToPixel(grid->value()).toPoint()));
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
}

void tst_QPanTiltGrid::moveAwayFromHandleChangesNothing()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    QCursor::setPos(grid->mapToGlobal(QPoint(100, 100)));
    panTiltGridMouse(grid.data(), QEvent::MouseButtonPress, QPoint(100, 100));
    // Setting the value during the drag sends the handle to the bottom left corner, at pixel (0,
    // 200), while the pointer stays at (100, 100).
    grid->setValue(QPointF(0, 0));
    // Releasing Shift checks the handle against the pointer again.
    QTest::keyRelease(grid.data(), Qt::Key_Shift);
    QVERIFY(!grid->isHovered());
    QSignalSpy changing(grid.data(), &QPanTiltGrid::positionChanging);
    // The button still counts as held, but the handle is no longer under the pointer, so the move
    // must not drag it along.
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(150, 50));
    QCOMPARE(changing.count(), 0);
    QCOMPARE(grid->value(), QPointF(0, 0));
}

void tst_QPanTiltGrid::focusLoss_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("dragging");
    // A focus change caused by a mouse click keeps the drag and the hover state; the other two
    // reasons end both.
    QTest::newRow("mouse click elsewhere") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tab") << int(Qt::TabFocusReason) << false;
    QTest::newRow("window change") << int(Qt::ActiveWindowFocusReason) << false;
}

void tst_QPanTiltGrid::focusLoss()
{
    QFETCH(int, reason);
    QFETCH(bool, dragging);
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    panTiltGridMouse(grid.data(), QEvent::MouseButtonPress, QPoint(100, 100));
    // The event is sent directly so that the reason can be chosen without a real change of focus.
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(grid.data(), &out);
    QCOMPARE(grid->isDragging(), dragging);
    QCOMPARE(grid->isHovered(), dragging);
}

void tst_QPanTiltGrid::formatPercent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 0.5 << false << QStringLiteral("50.0");
    QTest::newRow("half, fine") << 0.5 << true << QStringLiteral("50.00");
    // A value with a non-zero fourth decimal gets a second digit even outside fine mode, so 0.5001
    // does not read as 50.0.
    QTest::newRow("fourth decimal") << 0.5001 << false << QStringLiteral("50.01");
    QTest::newRow("third decimal") << 0.123 << false << QStringLiteral("12.3");
    QTest::newRow("full") << 1.0 << false << QStringLiteral("100.0");
}

void tst_QPanTiltGrid::formatPercent()
{
    QFETCH(double, value);
    QFETCH(bool, fine);
    QFETCH(QString, text);
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    // Shift is pressed and not released, because fine mode lasts only while the key is down.
    if (fine)
        QTest::keyPress(grid.data(), Qt::Key_Shift);
    QCOMPARE(grid->isFineMode(), fine);
    QCOMPARE(grid->formatPercent(value), text);
}

void tst_QPanTiltGrid::hoverTip()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    grid->setValue(QPointF(0.25, 0.75));
    // The handle for (0.25, 0.75) is at pixel (50, 50); 2 pixels off in each direction is still
    // within its hit area.
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(52, 48));
    QVERIFY(grid->isHovered());
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(QTooltipLabel::instance()->text(), QStringLiteral("Pan: 25.0% - Tilt: 75.0%"));
    panTiltGridMouse(grid.data(), QEvent::MouseMove, QPoint(150, 150));
    QVERIFY(!grid->isHovered());
    QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
    // Leaving the handle must also cancel a tip that is still waiting to appear.
    QVERIFY(!QTooltipLabel::instance()->pendingShow());
}

void tst_QPanTiltGrid::conversions()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    QCOMPARE(grid->gridRect(), QRectF(0, 0, 200, 200));
    QCOMPARE(grid->valueToPixel(QPointF(0.25, 0.25)), QPointF(50, 150));
    QCOMPARE(grid->pixelToValue(QPointF(50, 150)), QPointF(0.25, 0.25));
    // Pixels grow downwards and tilt grows upwards, so 20 pixels down give -0.1.
    QCOMPARE(grid->deltaToValue(QPointF(20, 20)), QPointF(0.1, -0.1));
    QCOMPARE(QPanTiltGrid::clampToUnit(QPointF(-1, 2)), QPointF(0, 1));
    QCOMPARE(QPanTiltGrid::quantize(QPointF(0.12345, 0.98765), false), QPointF(0.123, 0.988));
    // The second argument selects fine rounding: four decimals instead of three.
    QCOMPARE(QPanTiltGrid::quantize(QPointF(0.12345, 0.98765), true), QPointF(0.1235, 0.9877));
    grid->setHandleScale(2.0f);
    grid->setValue(QPointF(0.5, 0.5));
    const QRectF hit = grid->handleHitArea();
    // At handle scale 2 the hit area starts 21 units left of and above the centre at (100, 100).
    // Multiplying by the style's scaled value of 1 keeps the check valid for other interface
    // scales.
    QCOMPARE(hit.topLeft(), QPointF(100, 100) - QPointF(21, 21) * QKvlStyle::scaledValue(1, false));
}

void tst_QPanTiltGrid::background()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    grid->setColors(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    grid->resize(160, 160);
    QApplication::processEvents();
    const QImage &image = grid->backgroundImage();
    QCOMPARE(image.size(), QSize(160, 160) * grid->devicePixelRatioF());
    // Seven lines each way, every width / 8 pixels, in the line colour.
    const QColor line = image.pixelColor(20, 50);
    QVERIFY(line != image.pixelColor(30, 50));
    QVERIFY(line.red() - line.green() > 50);
    QCOMPARE(image.pixelColor(30, 50), image.pixelColor(50, 30));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QImage shot(grid->size(), QImage::Format_ARGB32_Premultiplied);
    // render() paints over what is there and a new QImage is uninitialised, so it is cleared
    // first.
    shot.fill(Qt::transparent);
    grid->setValue(QPointF(0.5, 0.5));
    grid->render(&shot);
    // (80, 80) is the handle's centre and also a crossing of two lines, so finding the third
    // colour from setColors() shows that the handle is drawn on top.
    const QColor centre = shot.pixelColor(80, 80);
    QCOMPARE(centre.rgb(), QColor(Qt::blue).rgb());
}

// One finger works like the left button: the touch start puts the handle at the finger, and the
// touch end finishes the drag with a single positionChanged.
void tst_QPanTiltGrid::oneFingerTouchMovesHandle()
{
    QScopedPointer<QPanTiltGrid> grid(panTiltGridMake());
    QSignalSpy changed(grid.data(), &QPanTiltGrid::positionChanged);
    QTouchEvent::TouchPoint point(0);
    point.setState(Qt::TouchPointPressed);
    point.setPos(QPointF(50, 150));
    QTouchEvent begin(QEvent::TouchBegin, nullptr, Qt::NoModifier, Qt::TouchPointPressed, {point});
    QApplication::sendEvent(grid.data(), &begin);
    QCOMPARE(grid->value(), QPointF(0.25, 0.25));
    point.setState(Qt::TouchPointReleased);
    QTouchEvent end(QEvent::TouchEnd, nullptr, Qt::NoModifier, Qt::TouchPointReleased, {point});
    QApplication::sendEvent(grid.data(), &end);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!grid->isDragging());
}

QTEST_MAIN(tst_QPanTiltGrid)
#include "tst_QPanTiltGrid.moc"
