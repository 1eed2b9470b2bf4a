/*
 * Drives a colour picker popup with synthetic mouse events and checks its geometry, the colour it
 * ends on and the signals it sends. A test shows a picker at a fixed size, then sends moves
 * measured from the picker's own anchor point. Moves change color() and send colorChanging; a
 * release sends colorChanged and closes the popup. Pickers on the stack get no release, because
 * closing deletes the widget.
 */
#include <QPointer>
#include <QtTest>

#include "KitTestSupport.h"
#include "QColorPicker.h"

namespace {
// The offset counts from the current anchor and adds to the colour already reached, so calls in a
// row accumulate.
void colorPickerMove(QColorPicker *picker, const QPoint &delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint from = picker->mapFromGlobal(picker->anchorPos());
    const QPoint to = from + delta;
    // A move has no button of its own; the held left button goes into the buttons argument.
    QMouseEvent move(QEvent::MouseMove, to, picker->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(picker, &move);
}

// Lays the picker out as its owner does: fixed size, then shown.
void colorPickerShow(QColorPicker &picker)
{
    picker.setFixedSize(170, 290);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
}

bool colorPickerNear(double a, double b)
{
    // The tolerance absorbs whole-pixel moves and the rounding of QColor's stored components.
    return qAbs(a - b) < 0.01;
}
} // namespace

class tst_QColorPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void layout();
    void drag_data();
    void drag();
    void steppedHue();
    void greyVariant();
    void noMoveNoSignal();
    void leaveDoesNotEndDrag();
    void releaseCommitsAndCloses();
};

void tst_QColorPicker::layout()
{
    QColorPicker picker(-1, Qt::red, false);
    QCOMPARE(picker.objectName(), QStringLiteral("ColorPickerPopup"));
    QVERIFY(picker.testAttribute(Qt::WA_DeleteOnClose));
    picker.setArrowSide(0);
    colorPickerShow(picker);
    // The body is centred, (170 - 48) / 2 = 61, and side 0 leaves 12 pixels above it: 12 + 278 =
    // 290. Without a call to setArrowSide it starts at 0, as checked below.
    QCOMPARE(picker.bodyRect(), QRect(61, 12, 48, 278));
    QCOMPARE(picker.hueStripRect().height(), 238);
    QCOMPARE(picker.hueStripRect().width(), 8);
    QCOMPARE(picker.handleRect().size(), QSize(80, 8));
    QColorPicker below(-1, Qt::red, false);
    colorPickerShow(below);
    QCOMPARE(below.bodyRect(), QRect(61, 0, 48, 278));
}

void tst_QColorPicker::drag_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("value");
    // A bar is 80 pixels, so 20 pixels are a quarter. To the right, saturation rises to 1 before
    // value falls; to the left, value rises to 1 before saturation falls. From saturation 0.5, +20
    // gives 0.75. Shift makes 80 pixels count as 8, a tenth, so value ends at 0.9.
    QTest::newRow("right one bar: black") << QColor(Qt::red) << QPoint(80, 0) << 0 << 1.0 << 0.0;
    QTest::newRow("left one bar: white") << QColor(Qt::red) << QPoint(-80, 0) << 0 << 0.0 << 1.0;
    QTest::newRow("shift: ten times less") << QColor(Qt::red) << QPoint(80, 0) << int(Qt::ShiftModifier) << 1.0
                                           << 0.9;
    QTest::newRow("ctrl: half shade") << QColor(Qt::red) << QPoint(40, 0) << int(Qt::ControlModifier) << 1.0 << 0.5;
    QTest::newRow("tint saturates first") << QColor::fromHsvF(0.5, 0.5, 1.0) << QPoint(20, 0) << 0 << 0.75 << 1.0;
    QTest::newRow("shade lightens first") << QColor::fromHsvF(0.5, 1.0, 0.5) << QPoint(-20, 0) << 0 << 1.0
                                          << 0.75;
}

void tst_QColorPicker::drag()
{
    QFETCH(QColor, start);
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(double, saturation);
    QFETCH(double, value);
    QColorPicker picker(7, start, false);
    colorPickerShow(picker);
    QSignalSpy changing(&picker, &QColorPicker::colorChanging);
    colorPickerMove(&picker, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(changing.count(), 1);
    QCOMPARE(changing.at(0).at(0).toInt(), 7);
    const QColor c = picker.color();
    QVERIFY2(colorPickerNear(c.saturationF(), saturation), qPrintable(QString::number(c.saturationF())));
    QVERIFY2(colorPickerNear(c.valueF(), value), qPrintable(QString::number(c.valueF())));
}

void tst_QColorPicker::steppedHue()
{
    QColorPicker picker(-1, Qt::red, false);
    colorPickerShow(picker);
    // Down by a fifth of the strip: the hue steps to 1/6 with Ctrl.
    colorPickerMove(&picker, QPoint(0, 238 / 5), Qt::ControlModifier);
    // 238 / 5 is 47 in integers, and 47 / 238 is about 0.197, which without the step would miss
    // 1/6 by more than the tolerance.
    QVERIFY(colorPickerNear(picker.color().hueF(), 1.0 / 6));
    colorPickerMove(&picker, QPoint(0, 238 / 12), Qt::NoModifier);
    // 19 / 238 is about 0.08, so the hue gets past 1/6 only if this move adds to the earlier one.
    QVERIFY(picker.color().hueF() > 1.0 / 6);
}

void tst_QColorPicker::greyVariant()
{
    QColorPicker picker(-1, Qt::black, true);
    colorPickerShow(picker);
    QCOMPARE(picker.valueStripRect().height(), 238);
    colorPickerMove(&picker, QPoint(0, -238));
    QCOMPARE(picker.color().rgb(), QColor(Qt::white).rgb());
    QCOMPARE(picker.color().saturationF(), 0.0);
    colorPickerMove(&picker, QPoint(0, 60), Qt::ControlModifier);
    // 60 / 238 is about 0.25, taken off a value of 1.
    QVERIFY(colorPickerNear(picker.color().valueF(), 0.75));
}

void tst_QColorPicker::noMoveNoSignal()
{
    QColorPicker picker(-1, Qt::red, false);
    colorPickerShow(picker);
    QSignalSpy changing(&picker, &QColorPicker::colorChanging);
    colorPickerMove(&picker, QPoint(0, 0));
    QCOMPARE(changing.count(), 0);
    // QColor's equality also compares the colour spec, so red rebuilt as HSV would fail here.
    QCOMPARE(picker.color(), QColor(Qt::red));
}

void tst_QColorPicker::leaveDoesNotEndDrag()
{
    QColorPicker picker(-1, Qt::red, false);
    colorPickerShow(picker);
    QSignalSpy changing(&picker, &QColorPicker::colorChanging);
    QSignalSpy changed(&picker, &QColorPicker::colorChanged);
    colorPickerMove(&picker, QPoint(10, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picker, &leave);
    colorPickerMove(&picker, QPoint(10, 0));
    QCOMPARE(changing.count(), 2);
    QCOMPARE(changed.count(), 0);
}

void tst_QColorPicker::releaseCommitsAndCloses()
{
    // Kept on the heap behind a QPointer, as the release makes the widget delete itself and the
    // pointer then reads null.
    QPointer<QColorPicker> picker = new QColorPicker(3, Qt::green, false);
    picker->setFixedSize(170, 290);
    picker->show();
    QSignalSpy changed(picker.data(), &QColorPicker::colorChanged);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), picker->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &release);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).value<QColor>(), QColor(Qt::green));
    // WA_DeleteOnClose deletes through the event loop, so the check has to run the loop and retry.
    QTRY_VERIFY(!picker);
}

QTEST_MAIN(tst_QColorPicker)
#include "tst_QColorPicker.moc"
