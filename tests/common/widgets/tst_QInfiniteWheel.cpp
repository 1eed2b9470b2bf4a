/*
 * Feeds synthetic mouse events to a wheel that works as an endless slider and checks the value,
 * the slider signals and the pointer. A press fixes the reference point, moves change the value by
 * their vertical distance from it, and the release ends the drag. The wheel also puts the real
 * pointer back, so the tests position that pointer too.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QInfiniteWheel.h"

class tst_QInfiniteWheel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drag_data();
    void drag();
    void pointerReturnsToPress();
};

namespace {
void infiniteWheelMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::KeyboardModifiers mods)
{
    // Qt reports a move with no causing button but with the held ones in buttons, and a release
    // the other way round. The event imitates this.
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}
} // namespace

void tst_QInfiniteWheel::initTestCase()
{
    kitTestStyle();
}

void tst_QInfiniteWheel::drag_data()
{
    // Each move is measured from the press point, where the pointer is put back.
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QList<int>>("values");
    // Screen y grows downwards, so a move of -10 adds 10. Values wrap at 360: 355 + 10 gives 5,
    // and 3 - 5 gives 358.
    QTest::newRow("up 10") << 0 << false << QList<int>{-10} << QList<int>{10};
    QTest::newRow("down 3") << 20 << false << QList<int>{3} << QList<int>{17};
    QTest::newRow("past 360") << 355 << false << QList<int>{-10} << QList<int>{5};
    QTest::newRow("below 0") << 3 << false << QList<int>{-0, 5} << QList<int>{3, 358};
    // With Shift a move of 10 is worth less than one step. The remainder is carried between moves,
    // so the value first changes on the fifth.
    QTest::newRow("fine accumulates") << 0 << true << QList<int>{-10, -10, -10, -10, -10, -10}
                                      << QList<int>{0, 0, 0, 0, 1, 1};
}

void tst_QInfiniteWheel::drag()
{
    QFETCH(int, start);
    QFETCH(bool, shift);
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, values);
    QInfiniteWheel wheel;
    wheel.setValue(start);
    const QPoint centre(wheel.width() / 2, wheel.height() / 2);
    QCursor::setPos(wheel.mapToGlobal(centre));
    QSignalSpy pressed(&wheel, &QAbstractSlider::sliderPressed);
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    infiniteWheelMouse(&wheel, QEvent::MouseButtonPress, centre, mods);
    QCOMPARE(pressed.count(), 1);
    for (int i = 0; i < moves.size(); ++i) {
        infiniteWheelMouse(&wheel, QEvent::MouseMove, centre + QPoint(0, moves.at(i)), mods);
        QCOMPARE(wheel.value(), values.at(i));
    }
    QSignalSpy released(&wheel, &QAbstractSlider::sliderReleased);
    infiniteWheelMouse(&wheel, QEvent::MouseButtonRelease, centre, mods);
    QCOMPARE(released.count(), 1);
}

void tst_QInfiniteWheel::pointerReturnsToPress()
{
    QInfiniteWheel wheel;
    const QPoint centre(wheel.width() / 2, wheel.height() / 2);
    const QPoint global = wheel.mapToGlobal(centre);
    QCursor::setPos(global);
    infiniteWheelMouse(&wheel, QEvent::MouseButtonPress, centre, Qt::NoModifier);
    QCOMPARE(wheel.cursor().shape(), Qt::BlankCursor);
    // A sent event does not move the real pointer, so it is displaced by hand; otherwise the next
    // check would pass without the wheel doing anything.
    QCursor::setPos(global + QPoint(0, -7));
    infiniteWheelMouse(&wheel, QEvent::MouseMove, centre + QPoint(0, -7), Qt::NoModifier);
    QCOMPARE(QCursor::pos(), global);
    infiniteWheelMouse(&wheel, QEvent::MouseButtonRelease, centre, Qt::NoModifier);
    QCOMPARE(QCursor::pos(), global);
    QCOMPARE(wheel.cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(tst_QInfiniteWheel)
#include "tst_QInfiniteWheel.moc"
