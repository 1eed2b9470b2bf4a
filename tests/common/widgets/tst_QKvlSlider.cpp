/*
 * Drives QKvlSlider with hand-made mouse, touch, wheel and key events and checks the value, handle
 * position, signals, cursor and shared tip that result. Most tests take a slider of known geometry
 * from kvlSliderMake, so that a pointer position converts to a value by simple arithmetic, and
 * send events straight to it through kvlSliderMouse or kvlSliderTouch. The tip is a single
 * instance that initTestCase creates before the tests read it and cleanupTestCase destroys. The
 * data functions hold the rows for the test function of the same name.
 */
#include <QLineEdit>
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlSlider.h"
#include "QTooltipLabel.h"
#include "QTouchToMouseEventFilter.h"

class tst_QKvlSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ranges_data();
    void ranges();
    void positionAndValue_data();
    void positionAndValue();
    void pressOnGrooveJumps_data();
    void pressOnGrooveJumps();
    void absoluteDrag();
    void fineDragHoldsPointer();
    void relativeDragHoldsPointer();
    void doubleClick();
    void altClickIgnored();
    void wheelNeedsFocus();
    void keysStepTheValue();
    void toolTipText_data();
    void toolTipText();
    void colours();
    void geometry();
    void painting();
    void touchBecomesMouse();
    void oneFilterForAll();

private:
    // Handed to the tip label when that is created; lives from initTestCase to cleanupTestCase.
    QWidget *m_window = nullptr;
};

namespace {
// Builds one mouse event at a widget position and delivers it synchronously, so the slider's state
// can be checked on the next line. It sends only the event asked for: a test that presses must
// also send the release.
void kvlSliderMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    Qt::MouseButton which = Qt::LeftButton)
{
    // Qt reports no causing button for a move; the held button is found in buttons instead.
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : which;
    // On release the button has already left the set of held buttons, while a move carries it and
    // so counts as a drag.
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::MouseButtons(which);
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// A vertical 40 x 210 slider over 0..1 in 10000 steps with a 10-pixel
// handle: the handle's top runs from 0 (maximum) to 200 (minimum), 50 steps
// a pixel.
QKvlSlider *kvlSliderMake(Qt::Orientation orientation = Qt::Vertical)
{
    // Has no parent, so the caller owns it; the tests put it in a QScopedPointer.
    auto *slider = new QKvlSlider(orientation);
    slider->setFloatRange(0.0f, 1.0f);
    // A handle length of 10 in a widget 210 long leaves 200 pixels of travel, and 10000 steps /
    // 200 gives the 50 steps a pixel.
    slider->setHandleGeometry(10, 0, 0, 0, 0, false);
    slider->setGroove(6, Qt::gray, 0);
    if (orientation == Qt::Vertical)
        slider->resize(40, 210);
    else
        slider->resize(210, 40);
    slider->show();
    return slider;
}

// Sends one touch event in which all points share the state that belongs to the event type:
// pressed for begin, released for end, moved for the rest.
void kvlSliderTouch(QWidget *w, QEvent::Type type, const QList<QPointF> &points)
{
    QList<QTouchEvent::TouchPoint> touchPoints;
    int id = 0;
    const Qt::TouchPointState state = type == QEvent::TouchBegin
                                          ? Qt::TouchPointPressed
                                          : (type == QEvent::TouchEnd ? Qt::TouchPointReleased : Qt::TouchPointMoved);
    for (const QPointF &p : points) {
        // Ids count from 0 in list order, so a finger keeps its id across begin, update and end as
        // long as the lists keep their order.
        QTouchEvent::TouchPoint tp(id++);
        tp.setState(state);
        tp.setPos(p);
        tp.setScreenPos(QPointF(w->mapToGlobal(p.toPoint())));
        touchPoints << tp;
    }
    QTouchEvent event(type, nullptr, Qt::NoModifier, state, touchPoints);
    QApplication::sendEvent(w, &event);
}
} // namespace

void tst_QKvlSlider::initTestCase()
{
    kitTestStyle();
    m_window = new QWidget;
    QTooltipLabel::createInstance(m_window);
}

void tst_QKvlSlider::cleanupTestCase()
{
    // The label goes first, while the window it was created with still exists.
    QTooltipLabel::destroyInstance();
    delete m_window;
}

void tst_QKvlSlider::ranges_data()
{
    QTest::addColumn<bool>("floatRange");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("pageStep");
    // A step count of -1 stands for the default of 10000, and a hundredth of that is the 100
    // expected for both steps. The float rows leave the minimum and maximum columns unused.
    QTest::newRow("float default") << true << 0 << 0 << -1 << 100 << 100;
    QTest::newRow("float 500 steps") << true << 0 << 0 << 500 << 5 << 5;
    // A hundredth of 50 would be below one, so the page step is held at 1.
    QTest::newRow("integer 0..50") << false << 0 << 50 << 0 << 1 << 1;
    // The page step is 1000 / 100 = 10, while the single step stays 1 in integer mode.
    QTest::newRow("integer 0..1000") << false << 0 << 1000 << 0 << 1 << 10;
    QTest::newRow("integer 10..20") << false << 10 << 20 << 0 << 1 << 1;
}

void tst_QKvlSlider::ranges()
{
    QFETCH(bool, floatRange);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, steps);
    QFETCH(int, singleStep);
    QFETCH(int, pageStep);
    QKvlSlider slider;
    QCOMPARE(slider.orientation(), Qt::Vertical);
    QCOMPARE(slider.focusPolicy(), Qt::StrongFocus);
    QVERIFY(slider.hasMouseTracking());
    QVERIFY(slider.testAttribute(Qt::WA_AcceptTouchEvents));
    if (floatRange) {
        slider.setFloatRange(-2.0f, 2.0f, steps);
        // Repeats the default, so the -1 row expects 10000 and the other float row its own 500.
        const int n = steps == -1 ? 10000 : steps;
        QCOMPARE(slider.minimum(), 0);
        QCOMPARE(slider.maximum(), n);
        QVERIFY(slider.isFloatMode());
        // In -2..2 the value 1 lies (1 + 2) / 4 = 3/4 of the way up: step 7500 of 10000, or 375 of
        // 500.
        slider.setFloatValue(1.0f);
        QCOMPARE(slider.value(), n * 3 / 4);
        QCOMPARE(slider.floatValue(), 1.0f);
    } else {
        slider.setIntegerRange(minimum, maximum);
        QVERIFY(!slider.isFloatMode());
        QCOMPARE(slider.stepCount(), 0);
        // No value has been set yet, so the slider rests at its minimum, which is fraction 0 even
        // for the range 10..20.
        QCOMPARE(slider.floatValue(), 0.0f);
        // In integer mode the float value is a fraction of the range.
        slider.setFloatValue(0.5f);
        // For 10..20 half the range gives 10 + 10 * 0.5 = 15; for 0..50 it gives 25.
        QCOMPARE(slider.value(), qRound(minimum + (maximum - minimum) * 0.5f));
    }
    QCOMPARE(slider.singleStep(), singleStep);
    QCOMPARE(slider.pageStep(), pageStep);
}

void tst_QKvlSlider::positionAndValue_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("position");
    QTest::newRow("vertical maximum at the top") << int(Qt::Vertical) << false << 10000 << 0.0;
    QTest::newRow("vertical minimum at the bottom") << int(Qt::Vertical) << false << 0 << 200.0;
    // Vertical positions count down from the maximum: (10000 - 2500) / 50 = 150.
    QTest::newRow("vertical quarter") << int(Qt::Vertical) << false << 2500 << 150.0;
    // Inverting swaps the ends, so the same value lies 2500 / 50 = 50 pixels from the top.
    QTest::newRow("vertical inverted") << int(Qt::Vertical) << true << 2500 << 50.0;
    QTest::newRow("horizontal quarter") << int(Qt::Horizontal) << false << 2500 << 50.0;
    QTest::newRow("horizontal inverted") << int(Qt::Horizontal) << true << 2500 << 150.0;
}

void tst_QKvlSlider::positionAndValue()
{
    QFETCH(int, orientation);
    QFETCH(bool, inverted);
    QFETCH(int, value);
    QFETCH(double, position);
    QScopedPointer<QKvlSlider> slider(kvlSliderMake(Qt::Orientation(orientation)));
    slider->setInvertedAppearance(inverted);
    slider->setValue(value);
    // The conversion has to work both ways: value to position here, and the same position back to
    // the value below.
    QCOMPARE(slider->positionFromValue(), position);
    QCOMPARE(slider->valueFromPosition(position), value);
    const QRectF handle = slider->handleRect();
    QCOMPARE(orientation == Qt::Vertical ? handle.top() : handle.left(), position);
    // Positions outside the travel are cut to its ends, 0 and 200, whichever way the slider runs
    // or is inverted.
    QCOMPARE(slider->clampHandlePosition(-20), 0.0);
    QCOMPARE(slider->clampHandlePosition(500), 200.0);
}

void tst_QKvlSlider::pressOnGrooveJumps_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("value");
    // The handle's top goes to 105 - 5 = 100, and (200 - 100) / 200 = 0.5.
    QTest::newRow("middle") << 105 << 0.5f;
    // Centring would put the top at 2 - 5 = -3, which is cut to 0, the maximum.
    QTest::newRow("near the top clamps") << 2 << 1.0f;
    QTest::newRow("near the bottom clamps") << 208 << 0.0f;
    // The top goes to 35, and (200 - 35) / 200 = 0.825.
    QTest::newRow("three decimals") << 40 << 0.825f;
}

void tst_QKvlSlider::pressOnGrooveJumps()
{
    QFETCH(int, y);
    QFETCH(float, value);
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    // Parks the handle at the end away from the press, so that the press hits the groove. A press
    // on the handle itself would not move it.
    slider->setValue(y < 105 ? 0 : 10000);
    QSignalSpy pressed(slider.data(), &QAbstractSlider::sliderPressed);
    QSignalSpy finished(slider.data(), &QKvlSlider::valueHasChanged);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, y));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(slider->floatValue(), value);
    QVERIFY(slider->isPressed());
    // valueHasChanged marks the end of an interaction: the press has already changed the value,
    // but the signal waits for the release.
    QCOMPARE(finished.count(), 0);
    // The handle is centred under the pointer, within the ends.
    QCOMPARE(slider->handleRect().top(), qBound(0.0, y - 5.0, 200.0));
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, y));
    QCOMPARE(finished.count(), 1);
}

void tst_QKvlSlider::absoluteDrag()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setValue(5000);
    QSignalSpy running(slider.data(), QOverload<float>::of(&QKvlSlider::valueChanged));
    QSignalSpy finished(slider.data(), &QKvlSlider::valueHasChanged);
    // At 5000 the handle covers 100 to 110, so this press takes hold of it 3 pixels below its top.
    // That distance is kept during the drag and the value does not jump.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, 103));
    QCOMPARE(slider->value(), 5000);
    QCOMPARE(slider->cursor().shape(), Qt::ArrowCursor);
    // The top follows to 102 - 3 = 99, and (200 - 99) * 50 = 5050.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, QPoint(20, 102));
    QCOMPARE(slider->value(), 5050);
    QCOMPARE(slider->handleRect().top(), 99.0);
    // The top goes to 143 - 3 = 140, and (200 - 140) * 50 = 3000.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, QPoint(20, 143));
    QCOMPARE(slider->value(), 3000);
    // Far beyond the end the handle stops at the end.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, QPoint(20, 900));
    QCOMPARE(slider->value(), 0);
    QCOMPARE(slider->handleRect().top(), 200.0);
    // One running signal for each of the three moves; the press on the handle changed nothing and
    // adds none.
    QCOMPARE(running.count(), 3);
    QCOMPARE(running.last().first().toFloat(), 0.0f);
    QCOMPARE(finished.count(), 0);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 900));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!slider->isPressed());
}

void tst_QKvlSlider::fineDragHoldsPointer()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setValue(5000);
    const QPoint press(20, 105);
    const QPoint global = slider->mapToGlobal(press);
    // The real pointer must start at the press position, because the test later compares
    // QCursor::pos() with it.
    QCursor::setPos(global);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, press, Qt::ShiftModifier);
    QCOMPARE(slider->cursor().shape(), Qt::BlankCursor);
    // With Shift held a pixel is worth one step instead of 50, so two pixels up turn 5000 into
    // 5002.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, press + QPoint(0, -2), Qt::ShiftModifier);
    QCOMPARE(slider->value(), 5002);
    // The pointer is put back where it was pressed, so the next move is again measured from that
    // point.
    QCOMPARE(QCursor::pos(), global);
    QCOMPARE(QTooltipLabel::instance()->text(), QStringLiteral("50.02%"));
    // Three pixels down from the press point take 3 from 5002. Measured from the previous move it
    // would have been five.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, press + QPoint(0, 3), Qt::ShiftModifier);
    QCOMPARE(slider->value(), 4999);
    // The handle follows the value, not the pointer.
    QCOMPARE(slider->handleRect().top(), slider->positionFromValue());
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, press, Qt::ShiftModifier);
    QCOMPARE(slider->cursor().shape(), Qt::ArrowCursor);
    // On release the pointer is placed on the handle, which has moved without it. At 4999 the top
    // is 100.02, rounded to 100, so the pointer lands at 20, 105 in the slider.
    QCOMPARE(QCursor::pos(), slider->mapToGlobal(slider->handleRect().topLeft().toPoint() + QPoint(20, 5)));
}

void tst_QKvlSlider::relativeDragHoldsPointer()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake(Qt::Horizontal));
    // Relative drag hides and holds the pointer as a fine drag does, but without Shift and at the
    // full 50 steps a pixel.
    slider->setRelativeDrag(true);
    slider->setValue(5000);
    const QPoint press(105, 20);
    const QPoint global = slider->mapToGlobal(press);
    QCursor::setPos(global);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, press);
    QCOMPARE(slider->cursor().shape(), Qt::BlankCursor);
    // 4 pixels * 50 steps = 200, so 5000 becomes 5200 and the handle's left edge goes from 100 to
    // 104.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, press + QPoint(4, 0));
    QCOMPARE(slider->value(), 5200);
    QCOMPARE(slider->handleRect().left(), 104.0);
    QCOMPARE(QCursor::pos(), global);
    // The same position counts as another 4 pixels, since the pointer went back to the press point
    // after the last move.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, press + QPoint(4, 0));
    QCOMPARE(slider->value(), 5400);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, press);
}

void tst_QKvlSlider::doubleClick()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setValue(5000);
    QSignalSpy pressed(slider.data(), &QAbstractSlider::sliderPressed);
    // On the handle without a reset value: nothing.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, 105));
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 105));
    kvlSliderMouse(slider.data(), QEvent::MouseButtonDblClick, QPoint(20, 105));
    QCOMPARE(slider->value(), 5000);
    // With one, the double-click restores it.
    slider->setResetValue(0.25f);
    // The reset value is given as a float in the slider's range but kept in steps: 0.25 * 10000 =
    // 2500.
    QCOMPARE(slider->resetValue(), 2500);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonDblClick, QPoint(20, 105));
    QCOMPARE(slider->value(), 2500);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 105));
    // After a press beside the handle the double-click is a second press.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, 20));
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 20));
    const int before = pressed.count();
    // The handle is centred under 55: its top is 50, and (200 - 50) * 50 = 7500, which is 0.75.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonDblClick, QPoint(20, 55));
    QCOMPARE(pressed.count(), before + 1);
    QCOMPARE(slider->floatValue(), 0.75f);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 55));
}

void tst_QKvlSlider::altClickIgnored()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    QSignalSpy pressed(slider.data(), &QAbstractSlider::sliderPressed);
    QSignalSpy released(slider.data(), &QAbstractSlider::sliderReleased);
    // The slider starts at 0 with its handle at the bottom, so without Alt this press would jump
    // to the middle.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, 105), Qt::AltModifier);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 105), Qt::AltModifier);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(released.count(), 0);
    QCOMPARE(slider->value(), 0);
    // A right click reports press and release but moves nothing.
    kvlSliderMouse(slider.data(), QEvent::MouseButtonPress, QPoint(20, 105), Qt::NoModifier, Qt::RightButton);
    kvlSliderMouse(slider.data(), QEvent::MouseButtonRelease, QPoint(20, 105), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(slider->value(), 0);
}

void tst_QKvlSlider::wheelNeedsFocus()
{
    QWidget window;
    auto *slider = new QKvlSlider(&window);
    auto *other = new QLineEdit(&window);
    slider->setFloatRange(0.0f, 1.0f);
    slider->setValue(5000);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus sits on the line edit, so the wheel event sent to the slider must leave its value
    // alone.
    other->setFocus();
    QWheelEvent up(QPointF(5, 5), QPointF(slider->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &up);
    QCOMPARE(slider->value(), 5000);
    slider->setFocus();
    QVERIFY(slider->hasFocus());
    QWheelEvent again(QPointF(5, 5), QPointF(slider->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &again);
    // Checks the direction only, because the distance for one notch also depends on the system's
    // wheel scroll setting.
    QVERIFY(slider->value() > 5000);
}

void tst_QKvlSlider::keysStepTheValue()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setValue(5000);
    // The single step is 100 of 10000, so 5000 becomes 5100, or 0.51.
    QTest::keyClick(slider.data(), Qt::Key_Up);
    QCOMPARE(slider->floatValue(), 0.51f);
    // The page step is also 100 in float mode, which brings the value back to 5000.
    QTest::keyClick(slider.data(), Qt::Key_PageDown);
    QCOMPARE(slider->floatValue(), 0.5f);
    QTest::keyClick(slider.data(), Qt::Key_End);
    QCOMPARE(slider->value(), slider->maximum());
    // Changing the range also resets the page step, to 1000 / 100 = 10, so Page Up leads from 500
    // to 510.
    slider->setIntegerRange(0, 1000);
    slider->setValue(500);
    QTest::keyClick(slider.data(), Qt::Key_PageUp);
    QCOMPARE(slider->value(), 510);
}

void tst_QKvlSlider::toolTipText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QString>("text");
    // A tenth of a percent is 10 steps. Values on such a tenth show one decimal, others two, and
    // holding Shift shows two in both cases.
    QTest::newRow("half") << 5000 << false << QStringLiteral("50.0%");
    QTest::newRow("half, Shift held") << 5000 << true << QStringLiteral("50.00%");
    QTest::newRow("between tenths") << 5025 << false << QStringLiteral("50.25%");
    QTest::newRow("on a tenth") << 5030 << false << QStringLiteral("50.3%");
}

void tst_QKvlSlider::toolTipText()
{
    QFETCH(int, value);
    QFETCH(bool, fine);
    QFETCH(QString, text);
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setValue(value);
    // The key press has to come before the text is read, since it is what turns fine mode on.
    if (fine)
        QTest::keyPress(slider.data(), Qt::Key_Shift);
    QCOMPARE(slider->valueToolTipText(), text);
    // Hovering the handle shows the value in the shared tip.
    const QPoint onHandle = slider->handleRect().center().toPoint();
    // The move carries no modifier, yet in the Shift row the tip must still show two decimals:
    // fine mode comes from the key press.
    kvlSliderMouse(slider.data(), QEvent::MouseMove, onHandle);
    QCOMPARE(QTooltipLabel::instance()->text(), text);
    if (fine)
        QTest::keyRelease(slider.data(), Qt::Key_Shift);
    // Letting go of Shift must end fine mode; the row without Shift was not in it.
    QVERIFY(!slider->isFineMode());
    // Integer mode shows the plain value, with no percent sign or decimals.
    slider->setIntegerRange(0, 255);
    slider->setValue(42);
    QCOMPARE(slider->valueToolTipText(), QStringLiteral("42"));
}

void tst_QKvlSlider::colours()
{
    QKvlSlider slider;
    // With a single colour given, the hover colour is that colour at 0.75 opacity and the disabled
    // colour is the colour itself.
    slider.setFillColors(QColor(200, 10, 10));
    QCOMPARE(slider.hoverFillColor().rgb(), QColor(200, 10, 10).rgb());
    // Goes through a QColor because it stores alpha as an integer, so 0.75 does not come back
    // exactly.
    QCOMPARE(slider.hoverFillColor().alphaF(), QColor::fromRgbF(0, 0, 0, 0.75).alphaF());
    QCOMPARE(slider.disabledFillColor(), QColor(200, 10, 10));
    slider.setHandleColors(Qt::black, Qt::white, Qt::gray, Qt::blue, Qt::cyan);
    slider.setGripColors(Qt::red, Qt::green, Qt::gray);
    // The slider is not shown here, so the enter and leave events that switch the hover state are
    // sent by hand.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&slider, &enter);
    // Under the pointer the fifth handle colour fills the handle and the second draws its border;
    // after leaving, the fourth fills it.
    QCOMPARE(slider.currentHandleFillColor(), QColor(Qt::cyan));
    QCOMPARE(slider.currentHandleBorderColor(), QColor(Qt::white));
    QCOMPARE(slider.currentGripColor(), QColor(Qt::green));
    QCOMPARE(slider.currentFillColor(), slider.hoverFillColor());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    QCOMPARE(slider.currentHandleFillColor(), QColor(Qt::blue));
    QCOMPARE(slider.currentGripColor(), QColor(Qt::red));
    // An invalid base colour keeps the one in place.
    slider.setBaseColors(QColor(), Qt::yellow);
    // The fill colour stays although the same call changes the grip to yellow: the two arguments
    // are taken independently.
    QCOMPARE(slider.currentFillColor(), QColor(200, 10, 10));
    QCOMPARE(slider.currentGripColor(), QColor(Qt::yellow));
}

void tst_QKvlSlider::geometry()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setHandleGeometry(20, 2, 3, 4, 5, true);
    slider->setGrooveGeometry(8, 2, 1);
    slider->setValue(10000);
    // Handle: border and side margin across, the end margin along.
    QCOMPARE(slider->handleRect(), QRectF(6, 5, 28, 20));
    // A groove 8 wide is centred in 40 from 16 to 24; one pixel less on both sides gives 17 and a
    // width of 6. Lengthwise 11 pixels stay free at both ends: 210 - 22 = 188.
    QCOMPARE(slider->grooveRect(), QRectF(17, 11, 6, 188));
    slider->setValue(0);
    // This is 185, which leaves 5 pixels below the handle, as many as above it at the maximum.
    QCOMPARE(slider->handleRect().top(), 210 - 20 - 1 - 4.0);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    slider->setGrooveGradient(gradient);
    // The gradient was given over 0..1 and is stretched to the slider's length, so it has to be
    // stretched again after a resize.
    QCOMPARE(slider->grooveGradient().finalStop(), QPointF(0, 210));
    slider->resize(40, 300);
    QApplication::processEvents();
    QCOMPARE(slider->grooveGradient().finalStop(), QPointF(0, 300));
    QCOMPARE(slider->handleRect().top(), 300 - 20 - 1 - 4.0);
}

void tst_QKvlSlider::painting()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    slider->setGroove(6, Qt::gray, 0);
    slider->setFillColors(Qt::red);
    // The fill is 4 wide inside a groove of 6: the groove covers x 17 to 22, the fill 18 to 21.
    slider->setFillGeometry(4, 0);
    slider->setHandleColors(Qt::black, Qt::black, Qt::black, Qt::blue, Qt::blue);
    slider->setValue(5000);
    QImage image(slider->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    slider->render(&image);
    // At 5000 the handle covers 100 to 110. Below it, towards the minimum, the groove is filled;
    // above it the bare groove shows.
    QCOMPARE(image.pixelColor(20, 105).rgb(), QColor(Qt::blue).rgb());
    QCOMPARE(image.pixelColor(20, 150).rgb(), QColor(Qt::red).rgb());
    QCOMPARE(image.pixelColor(20, 50).rgb(), QColor(Qt::gray).rgb());
    // The fill runs over the groove's middle only.
    QCOMPARE(image.pixelColor(17, 150).rgb(), QColor(Qt::gray).rgb());
    slider->setEnabled(false);
    slider->setFillColors(Qt::red, QColor(), Qt::green);
    // Clears the first picture, so that the green can only come from the second rendering.
    image.fill(Qt::transparent);
    slider->render(&image);
    QCOMPARE(image.pixelColor(20, 150).rgb(), QColor(Qt::green).rgb());
}

void tst_QKvlSlider::touchBecomesMouse()
{
    QScopedPointer<QKvlSlider> slider(kvlSliderMake());
    QSignalSpy pressed(slider.data(), &QAbstractSlider::sliderPressed);
    QSignalSpy released(slider.data(), &QAbstractSlider::sliderReleased);
    // Two fingers are left alone.
    kvlSliderTouch(slider.data(), QEvent::TouchBegin, {QPointF(20, 105), QPointF(20, 40)});
    QCOMPARE(pressed.count(), 0);
    // Ends the two-finger touch before the next one begins, so that the single finger starts a new
    // sequence.
    kvlSliderTouch(slider.data(), QEvent::TouchEnd, {QPointF(20, 105), QPointF(20, 40)});
    // One finger drags like the left button.
    kvlSliderTouch(slider.data(), QEvent::TouchBegin, {QPointF(20, 105)});
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(slider->floatValue(), 0.5f);
    kvlSliderTouch(slider.data(), QEvent::TouchUpdate, {QPointF(20, 55)});
    // Moving the finger to 55 centres the handle there: its top is 50, and (200 - 50) / 200 =
    // 0.75.
    QCOMPARE(slider->floatValue(), 0.75f);
    kvlSliderTouch(slider.data(), QEvent::TouchEnd, {QPointF(20, 55)});
    QCOMPARE(released.count(), 1);
    QVERIFY(!slider->isPressed());
}

void tst_QKvlSlider::oneFilterForAll()
{
    QTouchToMouseEventFilter *filter = QTouchToMouseEventFilter::instance();
    QVERIFY(filter);
    QCOMPARE(QTouchToMouseEventFilter::instance(), filter);
    // Without a parent the shared filter is not deleted along with some widget while other sliders
    // still use it.
    QVERIFY(!filter->parent());
}

QTEST_MAIN(tst_QKvlSlider)
#include "tst_QKvlSlider.moc"
