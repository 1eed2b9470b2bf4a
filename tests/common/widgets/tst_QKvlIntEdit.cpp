/*
 * Checks an integer line edit through each way its value can change: program calls, arrow and page
 * keys, wheel, vertical drag and typing. The common rule is that the value stays within the range,
 * up to INT_MAX, and the text shows the value once an entry has ended. valueChanging reports steps
 * on the way and valueChanged a finished change, while valueClicked, entryTaken and entryCorrected
 * tell of clicks and of how typing ended. Tests that depend on focus show a window and wait for it
 * first, and the helpers build the drag and wheel events.
 */
#include <QtTest>

#include "QKvlIntEdit.h"

#include <climits>

class tst_QKvlIntEdit : public QObject
{
    Q_OBJECT
private slots:
    void newFieldRangeAndValue();
    void setValueClamps_data();
    void setValueClamps();
    void rangeBounds();
    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void drag_data();
    void drag();
    void clickOpensTyping();
    void typed_data();
    void typed();
    void escapeRestores();
    void lockedIgnoresUser();
    void typedEntryIsTold_data();
    void typedEntryIsTold();
};

namespace {
// Sends a press, moves by the offsets (vertical pixels, from the press
// point) and a release, with QTest's mouse functions on the field.
void intEditDrag(QKvlIntEdit &edit, const QList<int> &offsets)
{
    const QPoint start(10, 10);
    QTest::mousePress(&edit, Qt::LeftButton, Qt::NoModifier, start);
    for (int dy : offsets) {
        // QTest::mouseMove does not carry buttons in Qt 5; send the event.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)),
                         QPointF(edit.mapToGlobal(start + QPoint(0, dy))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&edit, &move);
    }
    // Releasing at the last offset keeps the release from adding movement of its own. With no
    // offsets this is a plain click.
    const QPoint end = start + QPoint(0, offsets.isEmpty() ? 0 : offsets.last());
    QTest::mouseRelease(&edit, Qt::LeftButton, Qt::NoModifier, end);
}

// The angle uses Qt's unit of an eighth of a degree, in which one notch of a common wheel is 120.
// The pixel delta is left empty.
void intEditWheel(QKvlIntEdit &edit, int angle)
{
    QWheelEvent event(QPointF(5, 5), QPointF(edit.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &event);
}
} // namespace

void tst_QKvlIntEdit::newFieldRangeAndValue()
{
    QKvlIntEdit edit;
    QCOMPARE(edit.minimum(), 0);
    QCOMPARE(edit.maximum(), INT_MAX);
    QCOMPARE(edit.value(), 0);
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QVERIFY(edit.isReadOnly());
}

void tst_QKvlIntEdit::setValueClamps_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("inside") << 1 << 512 << 100 << 100;
    QTest::newRow("below") << 1 << 512 << 0 << 1;
    QTest::newRow("above") << 1 << 512 << 600 << 512;
    // The smallest bound used is -INT_MAX, one above INT_MIN, so INT_MIN is a value below the
    // range that still fits in an int.
    QTest::newRow("negative range") << -INT_MAX << INT_MAX << INT_MIN << -INT_MAX;
    QTest::newRow("largest") << 0 << INT_MAX << INT_MAX << INT_MAX;
}

void tst_QKvlIntEdit::setValueClamps()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, given);
    QFETCH(int, stored);
    QKvlIntEdit edit;
    edit.setRange(minimum, maximum);
    // The range already took the value into it.
    const int before = edit.value();
    // A new field holds 0, so a range of 1 to 512 has already moved it to 1 before the spy is
    // attached.
    QCOMPARE(before, qBound(minimum, 0, maximum));
    QSignalSpy changed(&edit, &QKvlIntEdit::valueChanged);
    edit.setValue(given);
    QCOMPARE(edit.value(), stored);
    QCOMPARE(edit.text(), QString::number(stored));
    // Unlike a real change, a call that ends on the same value stays silent. In the row "below", 0
    // is clamped to 1, which the field already holds, so no signal is expected.
    QCOMPARE(changed.count(), stored == before ? 0 : 1);
}

void tst_QKvlIntEdit::rangeBounds()
{
    QKvlIntEdit edit;
    edit.setRange(10, 20);
    // Moving one bound leaves the other alone.
    edit.setMinimum(5);
    QCOMPARE(edit.minimum(), 5);
    QCOMPARE(edit.maximum(), 20);
    edit.setMaximum(100000);
    QCOMPARE(edit.minimum(), 5);
    QCOMPARE(edit.maximum(), 100000);
    edit.setValue(50);
    // Narrowing the range takes the value with it.
    edit.setMaximum(30);
    QCOMPARE(edit.value(), 30);
    QCOMPARE(edit.text(), QStringLiteral("30"));
    // Bounds given the wrong way round are put in order.
    edit.setRange(9, 3);
    QCOMPARE(edit.minimum(), 3);
    QCOMPARE(edit.maximum(), 9);
    // The value was 30, so the ordered range 3 to 9 pulls it down to the upper bound.
    QCOMPARE(edit.value(), 9);
}

// An arrow key moves by 1 and a page key by 10, each stopping at the bound. The key is kept as an
// int column and cast back to Qt::Key when it is pressed.
void tst_QKvlIntEdit::keys_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("expected");
    QTest::newRow("up") << 0 << 255 << 10 << int(Qt::Key_Up) << 3 << 13;
    QTest::newRow("down") << 0 << 255 << 10 << int(Qt::Key_Down) << 3 << 7;
    QTest::newRow("down stops at minimum") << 0 << 255 << 1 << int(Qt::Key_Down) << 5 << 0;
    QTest::newRow("page up") << 0 << 255 << 10 << int(Qt::Key_PageUp) << 2 << 30;
    QTest::newRow("page up stops at maximum") << 0 << 255 << 250 << int(Qt::Key_PageUp) << 2 << 255;
    // INT_MAX - 1 plus a page of 10 does not fit in an int, so the step has to be limited before
    // it is added. The next row is the mirror case at the lower end.
    QTest::newRow("up at largest int") << 0 << INT_MAX << INT_MAX - 1 << int(Qt::Key_PageUp) << 3 << INT_MAX;
    QTest::newRow("down at smallest") << -INT_MAX << INT_MAX << -INT_MAX + 2 << int(Qt::Key_PageDown) << 3
                                      << -INT_MAX;
}

void tst_QKvlIntEdit::keys()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, expected);
    QKvlIntEdit edit;
    edit.setRange(minimum, maximum);
    edit.setValue(start);
    QSignalSpy changed(&edit, &QKvlIntEdit::valueChanged);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.value(), expected);
    QCOMPARE(edit.text(), QString::number(expected));
    QVERIFY(!changed.isEmpty());
    // Presses at the bound may leave the value as it is, so the check looks at the last signal and
    // not at their number.
    QCOMPARE(changed.last().at(0).toInt(), expected);
}

void tst_QKvlIntEdit::wheel_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<int>("expected");
    QTest::newRow("two clicks up") << 100 << 50 << QList<int>{120, 120} << 52;
    QTest::newRow("one click down") << 100 << 50 << QList<int>{-120} << 49;
    // Parts of a notch are saved up: 60 + 30 + 30 = 120 makes a single step, as a touchpad or a
    // fine wheel would send it.
    QTest::newRow("fine deltas add up") << 100 << 50 << QList<int>{60, 30, 30} << 51;
    QTest::newRow("stops at maximum") << 100 << 99 << QList<int>{120, 120, 120} << 100;
    // One event may carry several notches. -360 asks for three steps down, but from 1 there is
    // room for one.
    QTest::newRow("stops at 0") << 100 << 1 << QList<int>{-360} << 0;
    QTest::newRow("largest int") << INT_MAX << INT_MAX << QList<int>{1200} << INT_MAX;
}

void tst_QKvlIntEdit::wheel()
{
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(QList<int>, angles);
    QFETCH(int, expected);
    QKvlIntEdit edit;
    edit.setRange(0, maximum);
    edit.setValue(start);
    QSignalSpy changing(&edit, &QKvlIntEdit::valueChanging);
    for (int a : angles)
        intEditWheel(edit, a);
    QCOMPARE(edit.value(), expected);
    // Rows that end away from their start must have reported the change. The row already at
    // INT_MAX has nothing to report.
    if (expected != start)
        QVERIFY(!changing.isEmpty());
}

void tst_QKvlIntEdit::drag_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changedSignals");
    // One pixel is one unit, counted from the value at the press: -20 gives 100 + 20 = 120, not
    // 135 as the sum of the three offsets would.
    QTest::newRow("up 20 px") << 0 << 255 << 100 << QList<int>{-5, -10, -20} << 120 << 1;
    QTest::newRow("down 30 px") << 0 << 255 << 100 << QList<int>{10, 30} << 70 << 1;
    // Ending on the starting value counts as no change, so valueChanged stays silent although the
    // value moved in between.
    QTest::newRow("back to start") << 0 << 255 << 100 << QList<int>{-10, 0} << 100 << 0;
    QTest::newRow("past maximum") << 0 << 255 << 250 << QList<int>{-40} << 255 << 1;
    QTest::newRow("past minimum") << 1 << 512 << 5 << QList<int>{60} << 1 << 1;
    // The 500 pixels ask for far more than the 3 units left below INT_MAX, so the sum must be
    // limited without overflowing.
    QTest::newRow("largest int") << 0 << INT_MAX << INT_MAX - 3 << QList<int>{-500} << INT_MAX << 1;
}

void tst_QKvlIntEdit::drag()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(QList<int>, offsets);
    QFETCH(int, expected);
    QFETCH(int, changedSignals);
    QKvlIntEdit edit;
    edit.resize(80, 24);
    edit.setRange(minimum, maximum);
    edit.setValue(start);
    QSignalSpy changed(&edit, &QKvlIntEdit::valueChanged);
    QSignalSpy clicked(&edit, &QKvlIntEdit::valueClicked);
    intEditDrag(edit, offsets);
    QCOMPARE(edit.value(), expected);
    QCOMPARE(changed.count(), changedSignals);
    // A press that moved is no click, even where the drag came back to the press point.
    QCOMPARE(clicked.count(), 0);
    // A drag does not open the text.
    QVERIFY(edit.isReadOnly());
}

void tst_QKvlIntEdit::clickOpensTyping()
{
    QKvlIntEdit edit;
    edit.setValue(42);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy clicked(&edit, &QKvlIntEdit::valueClicked);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!edit.isReadOnly());
    // The whole number is selected, so the first key typed replaces it.
    QCOMPARE(edit.selectedText(), QStringLiteral("42"));
}

void tst_QKvlIntEdit::typed_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("leaveField");
    QTest::newRow("inside") << 0 << 255 << "128" << 128 << false;
    QTest::newRow("above is clamped") << 0 << 255 << "999" << 255 << false;
    // The field starts at its minimum of 40 and 5 is clamped to the same 40, so this row expects
    // no valueChanged.
    QTest::newRow("below is clamped") << 40 << 3000 << "5" << 40 << false;
    QTest::newRow("negative") << -180 << 180 << "-90" << -90 << false;
    QTest::newRow("negative past the bound is clamped") << -180 << 180 << "-900" << -180 << false;
    QTest::newRow("largest int") << 0 << INT_MAX << "2147483647" << INT_MAX << false;
    // The first ten digits are INT_MAX itself. One digit more no longer fits in an int, and the
    // result must stay INT_MAX instead of wrapping round.
    QTest::newRow("past largest int refused") << 0 << INT_MAX << "21474836479" << INT_MAX << false;
    QTest::newRow("above, leaving the field") << 0 << 255 << "999" << 255 << true;
    QTest::newRow("inside, leaving the field") << 0 << 255 << "77" << 77 << true;
}

void tst_QKvlIntEdit::typed()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, keys);
    QFETCH(int, expected);
    QFETCH(bool, leaveField);
    QWidget window;
    // A second widget is there to take the focus. The window owns both children and deletes them
    // when it goes out of scope, so neither is deleted by hand.
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    QKvlIntEdit &edit = *new QKvlIntEdit(&window);
    edit.setRange(minimum, maximum);
    // Starts at 0 where the range reaches below it and at the minimum otherwise, so that setValue
    // is not clamped and initial is what the field really holds.
    const int initial = minimum < 0 ? 0 : minimum;
    edit.setValue(initial);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus goes to widgets of the active window, so the window is activated before
    // setFocus.
    QApplication::setActiveWindow(&window);
    edit.setFocus();
    QSignalSpy changing(&edit, &QKvlIntEdit::valueChanging);
    QSignalSpy changed(&edit, &QKvlIntEdit::valueChanged);
    // A digit key starts typing over the value.
    QTest::keyClicks(&edit, keys);
    QVERIFY(!edit.isReadOnly());
    // Typing reports the running value before the entry is finished.
    QVERIFY(!changing.isEmpty());
    if (leaveField) {
        other->setFocus();
        // The entry ends when the focus-out event arrives, so the check is repeated for a while
        // instead of made once.
        QTRY_VERIFY(edit.isReadOnly());
    } else {
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    QVERIFY(edit.isReadOnly());
    QCOMPARE(edit.value(), expected);
    QCOMPARE(edit.text(), QString::number(expected));
    // However many keys were typed, the finished entry emits once, or not at all if it ends on the
    // initial value.
    QCOMPARE(changed.count(), expected != initial ? 1 : 0);
}

void tst_QKvlIntEdit::escapeRestores()
{
    QKvlIntEdit edit;
    edit.setValue(7);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("55"));
    QTest::keyClick(&edit, Qt::Key_Escape);
    // Escape drops the typed 55 and brings back the value from before the typing.
    QCOMPARE(edit.value(), 7);
    QCOMPARE(edit.text(), QStringLiteral("7"));
    QVERIFY(edit.isReadOnly());
}

void tst_QKvlIntEdit::lockedIgnoresUser()
{
    QKvlIntEdit edit;
    edit.resize(80, 24);
    edit.setRange(-100, 100);
    edit.setValue(10);
    // Locked after the value is set, and then each way in for a user is tried: keys, typing,
    // wheel, drag, click and double click.
    edit.setLocked(true);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QSignalSpy changing(&edit, &QKvlIntEdit::valueChanging);
    QSignalSpy changed(&edit, &QKvlIntEdit::valueChanged);
    QSignalSpy clicked(&edit, &QKvlIntEdit::valueClicked);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClicks(&edit, QStringLiteral("55"));
    QTest::keyClick(&edit, Qt::Key_Return);
    intEditWheel(edit, 240);
    intEditDrag(edit, {-30});
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QCOMPARE(edit.value(), 10);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    QVERIFY(edit.isReadOnly());
    // Counts cannot be negative, so a sum of 0 means that each of the three signals stayed silent.
    QCOMPARE(changing.count() + changed.count() + clicked.count(), 0);
    // The program still sets it.
    edit.setValue(-20);
    QCOMPARE(edit.value(), -20);
    // Unlocking restores the keys at once: Up takes -20 to -19.
    edit.setLocked(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.value(), -19);
}

// A typed entry ended by Return, Tab or leaving the field: taken as typed,
// or corrected (clamped; refused where the field keeps its value) with the
// reason; the field shows the value it holds.
void tst_QKvlIntEdit::typedEntryIsTold_data()
{
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<QString>("keys"); // empty: the Delete key
    QTest::addColumn<int>("end");      // a key, or 0 for leaving the field
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("reason");
    QTest::newRow("taken, Return") << false << "42" << int(Qt::Key_Return) << 42 << QString();
    QTest::newRow("taken, Tab") << false << "42" << int(Qt::Key_Tab) << 42 << QString();
    // The range is 1 to 100 and the field holds 7. Clamping picks the nearer bound, 1 here and 100
    // for 250, and the reason names both the text typed and the value used.
    QTest::newRow("below, Tab") << false << "0" << int(Qt::Key_Tab) << 1 << "0 is not a number from 1 to 100: 1 is used.";
    QTest::newRow("above, Return") << false << "250" << int(Qt::Key_Return) << 100
                                   << "250 is not a number from 1 to 100: 100 is used.";
    QTest::newRow("above, left") << false << "250" << 0 << 100 << "250 is not a number from 1 to 100: 100 is used.";
    // With keeping switched on, the same 250 is refused and the field stays at 7 instead of going
    // to 100.
    QTest::newRow("above, kept") << true << "250" << int(Qt::Key_Return) << 7
                                 << "250 is not a number from 1 to 100: 7 is kept.";
    // An empty entry has no number to clamp, so the old value is kept in both modes.
    QTest::newRow("emptied, Return") << false << "" << int(Qt::Key_Return) << 7 << "The field was left empty: 7 is kept.";
    QTest::newRow("emptied, left") << true << "" << 0 << 7 << "The field was left empty: 7 is kept.";
}

void tst_QKvlIntEdit::typedEntryIsTold()
{
    QFETCH(bool, keeps);
    QFETCH(QString, keys);
    QFETCH(int, end);
    QFETCH(int, expected);
    QFETCH(QString, reason);
    QWidget window;
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    QKvlIntEdit &edit = *new QKvlIntEdit(&window);
    edit.setRange(1, 100);
    edit.setValue(7);
    // Chooses between the two treatments of an entry outside the range: true keeps the old value,
    // false clamps.
    edit.setKeepsOutOfRange(keeps);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QSignalSpy corrected(&edit, &QKvlIntEdit::entryCorrected);
    QSignalSpy taken(&edit, &QKvlIntEdit::entryTaken);
    // The click opens the field with its text selected, so a single Delete empties it and typed
    // digits replace the 7.
    QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(edit.isTyping());
    if (keys.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, keys);
    if (end == 0) {
        other->setFocus();
        QTRY_VERIFY(!edit.isTyping());
    } else {
        QTest::keyClick(&edit, Qt::Key(end));
    }
    QVERIFY(!edit.isTyping());
    QCOMPARE(edit.value(), expected);
    QCOMPARE(edit.text(), QString::number(expected));
    // Each finished entry is told once, by entryTaken with the value or by entryCorrected with the
    // reason, and never by both.
    if (reason.isEmpty()) {
        QCOMPARE(corrected.count(), 0);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(taken.at(0).at(0).toInt(), expected);
    } else {
        QCOMPARE(taken.count(), 0);
        QCOMPARE(corrected.count(), 1);
        QCOMPARE(corrected.at(0).at(0).toString(), reason);
    }
}

// This program has its own main(), as the other two tests have theirs. The moc include has to
// follow the class definition, since the generated code refers to the class.
QTEST_MAIN(tst_QKvlIntEdit)
#include "tst_QKvlIntEdit.moc"
