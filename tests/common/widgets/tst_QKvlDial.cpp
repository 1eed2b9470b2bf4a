/*
 * Drives the dial with synthetic mouse, key, enter and leave events and reads back its value,
 * pointer geometry, arc angles, tooltip text, colours and signals. Table-driven tests take their
 * rows from the slot of the same name ending in _data, while the others play through one scenario.
 * A new dial runs from 0 to 10000, so 100 units make one percent. Each test builds its own dials,
 * but the tooltip label is a single shared instance that has to exist before the hover and key
 * tests run. Drag tests place the real cursor on the press point first, because the dial is
 * expected to hold it there.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlDial.h"
#include "QTooltipLabel.h"

// QtTest finds these private slots through the meta-object, so a new test needs nothing more than
// a declaration here and a body. initTestCase runs before all tests and cleanupTestCase after
// them.
class tst_QKvlDial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pointerAndArc_data();
    void pointerAndArc();
    void drag_data();
    void drag();
    void releaseEndsChangeOnce();
    void leaveWhileHeldKeepsDrag();
    void toolTipText_data();
    void toolTipText();
    void shiftKeyShowsTwoDecimals();
    void resizeKeepsPointer();
    void floatRangeAndReset();
    void wrappingKnobTurnsPastEnds();
    void colourGroups();

private:
    // Lives from initTestCase to cleanupTestCase and is the widget the shared tooltip label is
    // created with.
    QWidget *m_window = nullptr;
};

namespace {
// Delivers one left-button event directly to the widget. sendEvent returns after the event has
// been handled, so a caller can check the dial on the very next line.
void kvlDialMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // In Qt, button names what caused the event and buttons what is still held after it. A move
    // therefore has no button but keeps the left one held, and a release is the reverse.
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// Reduces a line to its direction, so that rows need not know its length or starting point. Widget
// y grows downward, which makes (0, -1) straight up.
QPointF kvlDialDirection(const QLineF &line)
{
    const QLineF unit = line.unitVector();
    return QPointF(unit.dx(), unit.dy());
}
} // namespace

void tst_QKvlDial::initTestCase()
{
    kitTestStyle();
    m_window = new QWidget;
    QTooltipLabel::createInstance(m_window);
}

void tst_QKvlDial::cleanupTestCase()
{
    // The label goes first, while the window it was created with still exists.
    QTooltipLabel::destroyInstance();
    delete m_window;
}

// Angles are in degrees, counterclockwise from three o'clock, so a negative sweep runs clockwise.
// The knob starts at 240 (lower left) and covers 300 degrees: 5000 is half of that, 240 - 150 =
// 90, which points straight up.
void tst_QKvlDial::pointerAndArc_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("sweep");
    const QPointF lowerLeft(-0.5, 0.8660254);
    const QPointF lowerRight(-0.5 * -1, 0.8660254);
    QTest::newRow("empty at 0") << 1 << 0 << lowerLeft << true << 240 << 0;
    QTest::newRow("half points up") << 1 << 5000 << QPointF(0, -1) << true << 240 << -150;
    QTest::newRow("full at 10000") << 1 << 10000 << lowerRight << true << 240 << -300;
    // Mode 0 sweeps the full 300 degrees whatever the value, while the pointer still follows it:
    // 2500 is a quarter, 240 - 75 = 165 degrees, giving x = cos 165 = -0.966 and y = -sin 165 =
    // -0.259.
    QTest::newRow("whole arc") << 0 << 2500 << QPointF(-0.9659258, -0.2588190) << true << 240 << -300;
    // Mode 2 measures the arc from the top at 90 degrees, so the sign of the sweep tells the side:
    // -150 clockwise for the maximum, +150 for the minimum.
    QTest::newRow("from middle, above") << 2 << 10000 << lowerRight << true << 90 << -150;
    QTest::newRow("from middle, below") << 2 << 0 << lowerLeft << true << 90 << 150;
    // A mode without an arc makes arcAngles return false, yet the pointer keeps its direction.
    QTest::newRow("no arc") << 7 << 5000 << QPointF(0, -1) << false << 0 << 0;
}

void tst_QKvlDial::pointerAndArc()
{
    QFETCH(int, mode);
    QFETCH(int, value);
    QFETCH(QPointF, direction);
    QFETCH(bool, drawn);
    QFETCH(int, start);
    QFETCH(int, sweep);
    QKvlDial dial;
    dial.setArcMode(mode);
    dial.setValue(value);
    const QPointF d = kvlDialDirection(dial.pointerLine());
    QVERIFY2(qAbs(d.x() - direction.x()) < 1e-3 && qAbs(d.y() - direction.y()) < 1e-3,
             qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
    int s = 0;
    int w = 0;
    QCOMPARE(dial.arcAngles(&s, &w), drawn);
    // Without an arc the angles carry no meaning, so the zeros in that row are not compared.
    if (drawn) {
        QCOMPARE(s, start);
        QCOMPARE(w, sweep);
    }
    // The pointer starts off the centre and keeps its length.
    const QPointF c(dial.width() / 2.0, dial.height() / 2.0);
    QVERIFY(QLineF(c, dial.pointerLine().p1()).length() > 1);
}

void tst_QKvlDial::drag_data()
{
    // Each move is measured from the press point, where the pointer is put back.
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QList<int>>("values");
    // One pixel is worth 100 once the value sits on a multiple of 100: 4250 drops to 4200, then
    // three pixels up add 300.
    QTest::newRow("up 3 snaps") << 4250 << false << QList<int>{-3} << QList<int>{4500};
    // The first pixel down is used up in reaching 4200, and the second takes a full 100 off.
    QTest::newRow("down goes back to the multiple first") << 4250 << false << QList<int>{1, 1}
                                                          << QList<int>{4200, 4100};
    QTest::newRow("up from a multiple") << 4200 << false << QList<int>{-1, -2} << QList<int>{4300, 4500};
    // With Shift a pixel is worth 1 and nothing snaps: 4250 + 1 = 4251, + 3 = 4254, - 2 = 4252.
    QTest::newRow("fine steps") << 4250 << true << QList<int>{-1, -3, 2} << QList<int>{4251, 4254, 4252};
    QTest::newRow("stops at the top") << 9900 << false << QList<int>{-5} << QList<int>{10000};
    QTest::newRow("stops at the bottom") << 100 << false << QList<int>{4} << QList<int>{0};
}

void tst_QKvlDial::drag()
{
    QFETCH(int, start);
    QFETCH(bool, shift);
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, values);
    QKvlDial dial;
    dial.setValue(start);
    const QPoint centre(dial.width() / 2, dial.height() / 2);
    const QPoint global = dial.mapToGlobal(centre);
    QCursor::setPos(global);
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    kvlDialMouse(&dial, QEvent::MouseButtonPress, centre, mods);
    QCOMPARE(dial.cursor().shape(), Qt::BlankCursor);
    for (int i = 0; i < moves.size(); ++i) {
        // The offset is added to the centre and not to the previous position, so two equal offsets
        // in a row turn the knob twice.
        kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, moves.at(i)), mods);
        QCOMPARE(dial.value(), values.at(i));
        QCOMPARE(QCursor::pos(), global);
    }
    kvlDialMouse(&dial, QEvent::MouseButtonRelease, centre, mods);
    QCOMPARE(dial.cursor().shape(), Qt::ArrowCursor);
}

void tst_QKvlDial::releaseEndsChangeOnce()
{
    QKvlDial dial;
    dial.setValue(1000);
    const QPoint centre(dial.width() / 2, dial.height() / 2);
    QCursor::setPos(dial.mapToGlobal(centre));
    // valueChanged is overloaded, so the double version has to be picked explicitly.
    QSignalSpy running(&dial, QOverload<double>::of(&QKvlDial::valueChanged));
    QSignalSpy finished(&dial, &QKvlDial::valueHasChanged);
    QSignalSpy pressed(&dial, &QAbstractSlider::sliderPressed);
    QSignalSpy released(&dial, &QAbstractSlider::sliderReleased);
    kvlDialMouse(&dial, QEvent::MouseButtonPress, centre);
    QCOMPARE(pressed.count(), 1);
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, -2));
    // Two pixels per move take 1000 to 1200 and then to 1400, which is reported as the fraction
    // 0.14 of the range.
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, -2));
    QCOMPARE(running.count(), 2);
    QCOMPARE(float(running.last().first().toDouble()), 0.14f);
    // The running signal has fired twice by now, but the finished one waits for the release.
    QCOMPARE(finished.count(), 0);
    kvlDialMouse(&dial, QEvent::MouseButtonRelease, centre);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(released.count(), 1);
    // Outside a drag every change is a finished one.
    dial.setValue(2000);
    QCOMPARE(finished.count(), 2);
}

void tst_QKvlDial::leaveWhileHeldKeepsDrag()
{
    // A finger or pointer that strays off the knob while turning it still
    // ends the change where it is lifted: one finished change, one release.
    QKvlDial dial;
    dial.setValue(1000);
    const QPoint centre(dial.width() / 2, dial.height() / 2);
    QCursor::setPos(dial.mapToGlobal(centre));
    QSignalSpy finished(&dial, &QKvlDial::valueHasChanged);
    QSignalSpy released(&dial, &QAbstractSlider::sliderReleased);
    kvlDialMouse(&dial, QEvent::MouseButtonPress, centre);
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, -2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dial, &leave);
    QVERIFY(dial.isPressed());
    QCOMPARE(finished.count(), 0);
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, -2));
    kvlDialMouse(&dial, QEvent::MouseButtonRelease, centre);
    QVERIFY(!dial.isPressed());
    // Both moves count, the one before the leave and the one after it: 1000 + 200 + 200.
    QCOMPARE(dial.value(), 1400);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(released.count(), 1);
}

// The text is the value divided by 100. Decimals are left out for whole percents and otherwise
// padded to two, so 4250 gives 42.50% and not 42.5%.
void tst_QKvlDial::toolTipText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5000 << QStringLiteral("50%");
    QTest::newRow("zero") << 0 << QStringLiteral("0%");
    QTest::newRow("between") << 4250 << QStringLiteral("42.50%");
    QTest::newRow("one step") << 1 << QStringLiteral("0.01%");
}

void tst_QKvlDial::toolTipText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QKvlDial dial;
    dial.setValue(value);
    QCOMPARE(dial.valueToolTipText(), text);
    // Entering the dial fills the shared label and switches to colour group 1, the hover colours.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&dial, &enter);
    QCOMPARE(QTooltipLabel::instance()->text(), text);
    QCOMPARE(dial.colorGroup(), 1);
}

void tst_QKvlDial::shiftKeyShowsTwoDecimals()
{
    QKvlDial dial;
    dial.setValue(5000);
    // Holding Shift, the key for fine steps, shows the two decimals even for a whole percent.
    // Letting go brings back the short form.
    QTest::keyPress(&dial, Qt::Key_Shift);
    QCOMPARE(QTooltipLabel::instance()->text(), QStringLiteral("50.00%"));
    QTest::keyRelease(&dial, Qt::Key_Shift);
    QCOMPARE(QTooltipLabel::instance()->text(), QStringLiteral("50%"));
    // The keyboard does not change the value.
    QTest::keyClick(&dial, Qt::Key_Up);
    QCOMPARE(dial.value(), 5000);

    // An integer range shows the plain number, with neither a percent sign nor decimals.
    QKvlDial integer;
    integer.setIntegerRange(0, 255);
    integer.setValue(128);
    QCOMPARE(integer.valueToolTipText(), QStringLiteral("128"));
}

void tst_QKvlDial::resizeKeepsPointer()
{
    QKvlDial dial;
    dial.setValue(5000);
    dial.setSize(84);
    QCOMPARE(dial.size(), QSize(84, 84));
    // The diameter is compared with the style's scaled value instead of a fixed pixel count, so
    // the check follows the scale in use.
    QVERIFY(qAbs(dial.knobDiameter() - 2.0 * QKvlStyle::scaledValue(25)) < 1e-6);
    dial.show();
    const QLineF line = dial.pointerLine();
    // At half the range the pointer is vertical, so its start lies on the centre column, 84 / 2 =
    // 42, and its tip is higher up, meaning a smaller y.
    QCOMPARE(line.p1().x(), 42.0);
    QVERIFY(line.p2().y() < line.p1().y());
    dial.setValue(10000);
    QVERIFY(dial.pointerLine().p2().x() > 42.0);
}

void tst_QKvlDial::floatRangeAndReset()
{
    QKvlDial dial;
    // The range is split into 200 integer steps, and a float maps to (value - min) / (max - min) *
    // 200. Thus 0.5 becomes 1.5 / 2 * 200 = 150 and the reset value 0 becomes 100.
    dial.setFloatRange(-1.0f, 1.0f, 200);
    QCOMPARE(dial.maximum(), 200);
    QCOMPARE(dial.singleStep(), 2);
    dial.setFloatValue(0.5f);
    QCOMPARE(dial.value(), 150);
    QCOMPARE(dial.floatValue(), 0.5f);
    QSignalSpy running(&dial, QOverload<double>::of(&QKvlDial::valueChanged));
    // Setting the value it already holds must not emit again.
    dial.setFloatValue(0.5f);
    QCOMPARE(running.count(), 0);
    dial.setResetValue(0.0f);
    QCOMPARE(dial.resetValue(), 100);
    // A double click returns the knob to its reset value.
    QTest::mouseDClick(&dial, Qt::LeftButton);
    QCOMPARE(dial.value(), 100);
    QCOMPARE(QKvlDial::snapValue(4250, false), 4200);
    QCOMPARE(QKvlDial::snapValue(4250, true), 4250);
}

void tst_QKvlDial::wrappingKnobTurnsPastEnds()
{
    QKvlDial dial;
    // A full 360 degree arc has no ends, and setting it switches wrapping on.
    dial.setArc(360, 270);
    QVERIFY(dial.wrapping());
    dial.setValue(50);
    const QPoint centre(dial.width() / 2, dial.height() / 2);
    QCursor::setPos(dial.mapToGlobal(centre));
    kvlDialMouse(&dial, QEvent::MouseButtonPress, centre, Qt::ShiftModifier);
    // Going 60 down from 50 gives -10, which wraps to 10000 - 10 = 9990. The next move, 20 up,
    // passes the top the same way and lands on 10.
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, 60), Qt::ShiftModifier);
    QCOMPARE(dial.value(), 9990);
    kvlDialMouse(&dial, QEvent::MouseMove, centre + QPoint(0, -20), Qt::ShiftModifier);
    QCOMPARE(dial.value(), 10);
    kvlDialMouse(&dial, QEvent::MouseButtonRelease, centre);
}

void tst_QKvlDial::colourGroups()
{
    QKvlDial dial;
    dial.setNormalColors(Qt::black, Qt::red, Qt::green, Qt::blue);
    const QColor hover[4] = {Qt::white, Qt::cyan, Qt::magenta, Qt::yellow};
    dial.setHoverColors(hover);
    dial.setAccentColor(Qt::darkRed);
    // The accent replaces the pointer and arc colours of the normal group. The outline keeps the
    // third colour given above.
    QCOMPARE(dial.currentColors().pointer, QColor(Qt::darkRed));
    QCOMPARE(dial.currentColors().arc, QColor(Qt::darkRed));
    QCOMPARE(dial.currentColors().outline, QColor(Qt::green));
    dial.setColorGroup(1);
    QCOMPARE(dial.currentColors().pointer, QColor(Qt::cyan));
    // An unknown group number is ignored and the current group stays.
    dial.setColorGroup(5);
    QCOMPARE(dial.colorGroup(), 1);
    dial.setEnabled(false);
    QCOMPARE(dial.colorGroup(), 2);
    dial.setEnabled(true);
    // Enabling leads back to the normal group 0, not to the hover group that was set before
    // disabling.
    QCOMPARE(dial.colorGroup(), 0);
    QImage image(dial.size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so an opaque or tinted centre pixel can have come from
    // nothing but the dial's painting.
    image.fill(Qt::transparent);
    dial.render(&image);
    QVERIFY(image.pixelColor(dial.width() / 2, dial.height() / 2).alpha() > 0);
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_QKvlDial)
#include "tst_QKvlDial.moc"
