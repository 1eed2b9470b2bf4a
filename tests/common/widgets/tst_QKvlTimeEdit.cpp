/*
 * Drives a time edit made of four line edits, hours, minutes, seconds and hundredths at indexes 0
 * to 3, through typing, dragging, the wheel and the clipboard. The fields start read-only; a
 * double click opens one for typing, and Return or a loss of focus closes it again. Tests watch
 * three things together: the field's text, the time of the whole edit, and userTimeChanged. Those
 * that depend on focus first wait for an active window, while the drag tests send events straight
 * to a field of a hidden edit.
 */
#include <QtTest>

#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>

#include "KitTestSupport.h"
#include "QKvlTimeEdit.h"

class tst_QKvlTimeEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void freshEdit();
    void typedHundredths_data();
    void typedHundredths();
    void drag_data();
    void drag();
    void setTimeBeforeShown();
    void singleClickNeverTypes();
    void lockedIgnoresInput();
    void wheelStepsFocusedField();
    void wheelStepsTypedField_data();
    void wheelStepsTypedField();
    void fieldsShowTwoDigitsWhole();
    void textChangedWithoutDigits_data();
    void textChangedWithoutDigits();
};

namespace {
// The local position stays at (2, 2) whatever the global one is, so a drag built from these events
// can be measured by the global position alone.
void timeEditSendMouse(QWidget *w, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports no causing button for a move; the held ones are in buttons. A release names the
    // left button while buttons no longer holds it.
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(2, 2), QPointF(global), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// The input method rectangle gives the cursor's place in the field's own coordinates, with
// scrolling of the text included, which cursorPosition() would not show.
int timeEditCursorX(QLineEdit *field)
{
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}
} // namespace

void tst_QKvlTimeEdit::initTestCase()
{
    kitTestStyle();
}

void tst_QKvlTimeEdit::freshEdit()
{
    QKvlTimeEdit edit;
    // Hours are hidden until setHoursVisible(true), which is why the loop below starts at field 1.
    QVERIFY(edit.field(0)->isHidden());
    for (int i = 1; i < 4; ++i)
        QCOMPARE(edit.field(i)->text(), QStringLiteral("00"));
    QCOMPARE(edit.objectName(), QStringLiteral("QKvlTimeEditWidget"));
}

void tst_QKvlTimeEdit::typedHundredths_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("msec");
    QTest::addColumn<QString>("shown");
    // Typed hundredths drop to a multiple of 40 ms: 05 is 50 ms and becomes 40, shown as 04; 99 is
    // 990 ms and becomes 24 * 40 = 960, shown as 96. 40 is 400 ms, already a multiple, and stays.
    QTest::newRow("05") << "05" << 40 << "04";
    QTest::newRow("99") << "99" << 960 << "96";
    QTest::newRow("40") << "40" << 400 << "40";
}

void tst_QKvlTimeEdit::typedHundredths()
{
    QFETCH(QString, typed);
    QFETCH(int, msec);
    QFETCH(QString, shown);
    QWidget window;
    auto *edit = new QKvlTimeEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(edit, &QKvlTimeEdit::userTimeChanged);
    QLineEdit *f = edit->field(3);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(f, &dbl);
    QVERIFY(!f->isReadOnly());
    QTest::keyClicks(f, typed);
    // Return ends typing: the value is rounded, the field rewritten with the result and made
    // read-only again.
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(edit->time().msec(), msec);
    QCOMPARE(f->text(), shown);
    QVERIFY(f->isReadOnly());
    QVERIFY(spy.count() >= 1);
    // Earlier signals are allowed, but the last one must carry the rounded value and not the typed
    // one.
    QCOMPARE(spy.last().at(0).toTime().msec(), msec);
}

void tst_QKvlTimeEdit::drag_data()
{
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QTime>("expected");
    // One second more would be 1:00:00, which does not fit while hours are hidden, so the time
    // stays as it was. A negative dy is an upward drag and raises the value.
    QTest::newRow("seconds up refused below an hour") << false << QTime(0, 59, 59) << 2 << -20 << QTime(0, 59, 59);
    // With hours visible the same step carries through every field and wraps to zero instead of
    // being refused.
    QTest::newRow("wrap past midnight") << true << QTime(23, 59, 59) << 2 << -20 << QTime(0, 0, 0);
    QTest::newRow("minutes up") << false << QTime(0, 1, 0) << 1 << -20 << QTime(0, 2, 0);
    // One step of the hundredths field is 40 ms, not 10 ms, the same grid that typed values are
    // rounded to.
    QTest::newRow("hundredths up one tick") << false << QTime(0, 0, 0) << 3 << -20 << QTime(0, 0, 0, 40);
    QTest::newRow("down at zero") << false << QTime(0, 0, 0) << 2 << 20 << QTime(0, 0, 0);
    QTest::newRow("too small a move") << false << QTime(0, 0, 5) << 2 << -5 << QTime(0, 0, 5);
}

void tst_QKvlTimeEdit::drag()
{
    QFETCH(bool, hours);
    QFETCH(QTime, start);
    QFETCH(int, fieldIndex);
    QFETCH(int, dy);
    QFETCH(QTime, expected);
    QKvlTimeEdit edit;
    edit.setHoursVisible(hours);
    edit.setTime(start);
    QSignalSpy spy(&edit, &QKvlTimeEdit::userTimeChanged);
    QLineEdit *f = edit.field(fieldIndex);
    const QPoint anchor(100, 100);
    timeEditSendMouse(f, QEvent::MouseButtonPress, anchor, Qt::LeftButton);
    timeEditSendMouse(f, QEvent::MouseMove, anchor + QPoint(0, dy), Qt::LeftButton);
    // Moving the mouse sends no signal; the edit is reported once the button is released.
    QCOMPARE(spy.count(), 0);
    timeEditSendMouse(f, QEvent::MouseButtonRelease, anchor + QPoint(0, dy), Qt::NoButton);
    QCOMPARE(edit.time(), expected);
    // A refused step still counts as an edit; only a move too small to step is none.
    QCOMPARE(spy.count(), qAbs(dy) >= 10 ? 1 : 0);
    if (!spy.isEmpty())
        QCOMPARE(spy.first().at(0).toTime(), expected);
}

void tst_QKvlTimeEdit::setTimeBeforeShown()
{
    QKvlTimeEdit edit;
    edit.setTime(QTime(2, 0, 0));
    // Two hours are refused while the hours field is hidden, and the edit keeps its old time.
    // Visibility therefore has to be set before such a time.
    QCOMPARE(edit.time(), QTime(0, 0, 0));
    edit.setHoursVisible(true);
    edit.setTime(QTime(2, 3, 4, 50));
    // A time set from code is not rounded to the 40 ms grid: 50 ms stays 50 and shows as 05,
    // whereas typing 05 gives 40.
    QCOMPARE(edit.time(), QTime(2, 3, 4, 50));
    QCOMPARE(edit.field(0)->text(), QStringLiteral("02"));
    QCOMPARE(edit.field(3)->text(), QStringLiteral("05"));
}

void tst_QKvlTimeEdit::singleClickNeverTypes()
{
    QKvlTimeEdit edit;
    QLineEdit *f = edit.field(2);
    // Press and release at the same point with no move between them: neither a drag nor a double
    // click, so typing must not start.
    timeEditSendMouse(f, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    timeEditSendMouse(f, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    QVERIFY(f->isReadOnly());
}

void tst_QKvlTimeEdit::lockedIgnoresInput()
{
    QKvlTimeEdit edit;
    edit.setReadOnly(true);
    QCOMPARE(edit.property("readOnly").toBool(), true);
    QSignalSpy spy(&edit, &QKvlTimeEdit::userTimeChanged);
    QLineEdit *f = edit.field(2);
    timeEditSendMouse(f, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // 40 pixels up, twice the distance that steps a field in drag(), so an unlocked edit would
    // have changed here.
    timeEditSendMouse(f, QEvent::MouseMove, QPoint(10, -30), Qt::LeftButton);
    timeEditSendMouse(f, QEvent::MouseButtonRelease, QPoint(10, -30), Qt::NoButton);
    QCOMPARE(edit.time(), QTime(0, 0, 0));
    QCOMPARE(spy.count(), 0);
    edit.setReadOnly(false);
    QCOMPARE(edit.property("readOnly").toBool(), false);
}

void tst_QKvlTimeEdit::wheelStepsFocusedField()
{
    QWidget window;
    auto *edit = new QKvlTimeEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(edit, &QKvlTimeEdit::userTimeChanged);
    QLineEdit *f = edit->field(3);
    // An angle delta of 120 is one notch of a common wheel. Without focus the field must ignore
    // it, so that scrolling over the edit does not alter the time.
    QWheelEvent unfocused(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
    QApplication::sendEvent(f, &unfocused);
    QCOMPARE(spy.count(), 0);
    f->setFocus();
    QVERIFY(f->hasFocus());
    // The edit mirrors the focus of its field in its own focus property, although the edit itself
    // is not the focused widget.
    QVERIFY(edit->property("focus").toBool());
    QWheelEvent up(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(f, &up);
    // One notch up steps the hundredths by one 40 ms tick, and outside typing mode it is reported
    // at once.
    QCOMPARE(edit->time(), QTime(0, 0, 0, 40));
    QCOMPARE(spy.count(), 1);
}

void tst_QKvlTimeEdit::wheelStepsTypedField_data()
{
    QTest::addColumn<QString>("typed"); // digits typed before the wheel
    QTest::addColumn<int>("notches");   // up when positive
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("left");
    QTest::newRow("two up") << QString() << 2 << QStringLiteral("07") << QTime(0, 0, 7);
    QTest::newRow("one down") << QString() << -1 << QStringLiteral("04") << QTime(0, 0, 4);
    // The typed 30 replaces the 05 that the field held, and the wheel steps on from there: 30 + 1
    // = 31, not 5 + 1.
    QTest::newRow("typed, then up") << QStringLiteral("30") << 1 << QStringLiteral("31") << QTime(0, 0, 31);
    // 59 + 1 carries into the minutes: the field shows 00 while the edit holds 0:01:00.
    QTest::newRow("up past the minute") << QStringLiteral("59") << 1 << QStringLiteral("00") << QTime(0, 1, 0);
}

// A field double-clicked into typing mode: the wheel changes its text with
// the value, and leaving the field keeps that value and reports it once.
void tst_QKvlTimeEdit::wheelStepsTypedField()
{
    QFETCH(QString, typed);
    QFETCH(int, notches);
    QFETCH(QString, shown);
    QFETCH(QTime, left);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *edit = new QKvlTimeEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->setTime(QTime(0, 0, 5));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(edit, &QKvlTimeEdit::userTimeChanged);
    QLineEdit *seconds = edit->field(2);
    QTest::mouseDClick(seconds, Qt::LeftButton);
    QVERIFY(seconds->hasFocus());
    QVERIFY(!seconds->isReadOnly());
    QTest::keyClicks(seconds, typed);
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent wheel(QPointF(2, 2), QPointF(seconds->mapToGlobal(QPoint(2, 2))), QPoint(),
                          QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(seconds, &wheel);
    }
    QCOMPARE(seconds->text(), shown);
    QCOMPARE(edit->time(), left);
    // In typing mode the steps change text and time silently; the report waits until the field is
    // left.
    QCOMPARE(spy.count(), 0);
    // Clicked elsewhere: the field shows and keeps the value, reported once.
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(other->hasFocus());
    QVERIFY(seconds->isReadOnly());
    QCOMPARE(seconds->text(), shown);
    QCOMPARE(edit->time(), left);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toTime(), left);
}

void tst_QKvlTimeEdit::fieldsShowTwoDigitsWhole()
{
    // A field too narrow for its digits scrolls them: the cursor after the
    // second digit then sits less than two digits' width from the first.
    QKvlTimeEdit edit;
    edit.setHoursVisible(true);
    edit.setTime(QTime(0, 59, 58, 960));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    for (int i = 0; i < 4; ++i) {
        QLineEdit *field = edit.field(i);
        // Set directly, so that the same two digits can be measured in the hours field too, where
        // a user could not enter 99.
        field->setText(QStringLiteral("99"));
        field->setCursorPosition(2);
        const int end = timeEditCursorX(field);
        field->setCursorPosition(0);
        const int start = timeEditCursorX(field);
        QCOMPARE(end - start, field->fontMetrics().horizontalAdvance(QStringLiteral("99")));
        // With the cursor before the first digit, this catches text that starts left of the
        // visible area, which the width check alone would miss.
        QVERIFY(timeEditCursorX(field) >= field->contentsRect().left());
    }
}

void tst_QKvlTimeEdit::textChangedWithoutDigits_data()
{
    QTest::addColumn<QKeySequence>("change"); // what the user does in the field
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("leave");            // 0 a click elsewhere, 1 Return then a click, 2 Tab
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("left");
    // Starts from 5 seconds like the other rows. One Backspace empties the field, and an empty
    // field counts as no new value, so 05 returns.
    QTest::newRow("emptied by Backspace, clicked away")
        << QKeySequence(Qt::Key_Backspace) << QString() << 0 << QStringLiteral("05") << QTime(0, 0, 5);
    QTest::newRow("emptied by Delete, Return, clicked away")
        << QKeySequence(Qt::Key_Delete) << QString() << 1 << QStringLiteral("05") << QTime(0, 0, 5);
    QTest::newRow("cut, left by Tab")
        << QKeySequence(QKeySequence::Cut) << QString() << 2 << QStringLiteral("05") << QTime(0, 0, 5);
    QTest::newRow("pasted 45, Return")
        << QKeySequence(QKeySequence::Paste) << QStringLiteral("45") << 1 << QStringLiteral("45") << QTime(0, 0, 45);
    // A single pasted digit is taken as 7 seconds and padded to two digits when the field is left.
    QTest::newRow("pasted 7, clicked away")
        << QKeySequence(QKeySequence::Paste) << QStringLiteral("7") << 0 << QStringLiteral("07") << QTime(0, 0, 7);
    // 75 is no valid number of seconds. It is dropped as a whole and not cut to 59 or carried into
    // the minutes.
    QTest::newRow("pasted 75 is refused")
        << QKeySequence(QKeySequence::Paste) << QStringLiteral("75") << 1 << QStringLiteral("05") << QTime(0, 0, 5);
}

// Typing mode changes that are not digit keys (Backspace, Delete, cut and
// paste): the field shows the value it holds once it is left, and a pasted
// number is taken as a typed one.
void tst_QKvlTimeEdit::textChangedWithoutDigits()
{
    QFETCH(QKeySequence, change);
    QFETCH(QString, clipboard);
    QFETCH(int, leave);
    QFETCH(QString, shown);
    QFETCH(QTime, left);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *edit = new QKvlTimeEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->setTime(QTime(0, 0, 5));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Set before the field is opened, so that a paste row finds its text and no row sees what an
    // earlier one left behind.
    QApplication::clipboard()->setText(clipboard);
    QLineEdit *seconds = edit->field(2);
    QTest::mouseDClick(seconds, Qt::LeftButton);
    QVERIFY(seconds->hasFocus());
    QVERIFY(!seconds->isReadOnly());
    QTest::keySequence(seconds, change);
    // Return is followed by the click below, since the final checks need the focus to be gone; Tab
    // moves it by itself.
    if (leave == 1)
        QTest::keyClick(seconds, Qt::Key_Return);
    if (leave == 2)
        QTest::keyClick(seconds, Qt::Key_Tab);
    else
        QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(!seconds->hasFocus());
    QVERIFY(seconds->isReadOnly());
    QCOMPARE(seconds->text(), shown);
    QCOMPARE(edit->time(), left);
}

QTEST_MAIN(tst_QKvlTimeEdit)
#include "tst_QKvlTimeEdit.moc"
