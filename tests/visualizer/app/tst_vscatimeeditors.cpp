// The time editors: typed forms, steps clamped to the range, the repeat
// rhythm of a held button, and the seconds-and-hundredths arrows.

#include "QSpinBoxTime.h"
#include "QTimeEditCustom.h"
#include "QTimeEditor.h"
#include "QTimeEditorText.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// The two editors use different units. QTimeEditor takes KVLTime values built from minutes,
// seconds and milliseconds, so KVLTime(0, 9, 980) is 9980 ms, while QTimeEditCustom takes a plain
// number of milliseconds.
class tst_VscaTimeEditors : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data();
    void typedText();
    void stepClampedToMaximum();
    void minimumAndMaximumMoveTheTime();
    void heldButtonRhythm();
    void hundredthsCarry_data();
    void hundredthsCarry();
    void customSetTime();
};

void tst_VscaTimeEditors::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("shown");
    // A bare number may exceed 59 and carries into the minutes: 75 becomes 1 min 15 s. With a
    // fraction or a minutes part the same excess is rejected, as the rows further down show.
    QTest::newRow("75 seconds") << "75" << 75000 << "01m15s00";
    // Digits after the point are a decimal fraction: .4 is 400 ms and .04 is 40 ms.
    QTest::newRow("tenths") << "5.4" << 5400 << "00m05s40";
    QTest::newRow("hundredths") << "5.04" << 5040 << "00m05s04";
    // Times are whole 40 ms ticks: 12.5 s is kept as 12.48 s.
    QTest::newRow("seconds mark") << "12s5" << 12480 << "00m12s48";
    // 1 min 2.50 s is 62500 ms, or 1562.5 ticks. The half tick is dropped, and 1562 * 40 gives
    // 62480.
    QTest::newRow("hundredths cut to ticks") << "1:02:50" << 62480 << "01m02s48";
    QTest::newRow("minute mark") << "2m03s10" << 123080 << "02m03s08";
    // Rejected: the time stays at 3 seconds.
    QTest::newRow("seconds above 59") << "99.5" << 3000 << "00m03s00";
    QTest::newRow("seconds above 59 with minutes") << "1:75:00" << 3000 << "00m03s00";
    QTest::newRow("words") << "soon" << 3000 << "00m03s00";
    QTest::newRow("five digits") << "12345" << 3000 << "00m03s00";
}

void tst_VscaTimeEditors::typedText()
{
    QFETCH(QString, typed);
    QFETCH(int, milliseconds);
    QFETCH(QString, shown);
    QTimeEditor editor(nullptr, KVLTime(0, 0, 0), KVLTime(59, 0, 0));
    // No accepted row ends at 3 seconds, so finding this time afterwards proves the input was
    // refused.
    editor.setTime(KVLTime(0, 3, 0));
    QSignalSpy validated(&editor, &QTimeEditor::validate);
    editor.textField()->setText(typed);
    QTest::keyClick(editor.textField(), Qt::Key_Return);
    QCOMPARE(editor.time().totalMsecs(), milliseconds);
    QCOMPARE(editor.textField()->text(), shown);
    // Return emits validate for rejected text too; the exact count is left open.
    QVERIFY(validated.count() >= 1);
}

void tst_VscaTimeEditors::stepClampedToMaximum()
{
    QTimeEditor editor(nullptr, KVLTime(0, 0, 0), KVLTime(0, 10, 0));
    // Only 20 ms remain below the maximum, so a larger step must end at 10000 and not beyond it.
    editor.setTime(KVLTime(0, 9, 980));
    QSignalSpy changed(&editor, &QTimeEditor::timeChanged);
    QTest::mousePress(editor.stepButton(2), Qt::LeftButton);
    QTest::mouseRelease(editor.stepButton(2), Qt::LeftButton);
    QCOMPARE(editor.time().totalMsecs(), 10000);
    QCOMPARE(editor.textField()->text(), QStringLiteral("00m10s00"));
    // Press and release together make one step; the release only stops the repeat.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<KVLTime>().totalMsecs(), 10000);
    QVERIFY(!editor.isRepeating());
    // Below zero stops at the minimum.
    editor.setTime(KVLTime(0, 0, 20));
    // The first press goes from 20 ms to the minimum, and the second must stay there.
    QTest::mousePress(editor.stepButton(5), Qt::LeftButton);
    QTest::mousePress(editor.stepButton(5), Qt::LeftButton);
    QCOMPARE(editor.time().totalMsecs(), 0);
}

void tst_VscaTimeEditors::minimumAndMaximumMoveTheTime()
{
    QTimeEditor editor(nullptr, KVLTime(0, 0, 0), KVLTime(10, 0, 0));
    editor.setTime(KVLTime(5, 0, 0));
    editor.setMaximum(KVLTime(2, 0, 0));
    QCOMPARE(editor.time().totalMsecs(), 120000);
    // A minimum above the current maximum is cut down to it: 3 minutes become 2. That is why the
    // maximum is raised to 8 before the minimum of 4 is set, which then pushes the time up from 2
    // minutes to 4.
    editor.setMinimum(KVLTime(3, 0, 0));
    QCOMPARE(editor.minimum().totalMsecs(), 120000);
    editor.setMaximum(KVLTime(8, 0, 0));
    editor.setMinimum(KVLTime(4, 0, 0));
    QCOMPARE(editor.time().totalMsecs(), 240000);
}

// The repeat intervals one after another, as the timer would run them.
void tst_VscaTimeEditors::heldButtonRhythm()
{
    QTimeEditor editor(nullptr, KVLTime(0, 0, 0), KVLTime(59, 0, 0));
    // The press steps at once and starts the repeat. Calling the handlers directly keeps the test
    // free of real waiting.
    editor.buttonGroupPressed(4);
    QCOMPARE(editor.time().totalMsecs(), 40);
    // This first wait belongs to the slow phase too; with the five in the list below it makes six.
    QCOMPARE(editor.repeatInterval(), 500);
    QList<int> intervals;
    for (int i = 0; i < 12; ++i) {
        editor.timerSpinButtons();
        intervals << editor.repeatInterval();
    }
    // Six more steps 500 ms apart, three at 200 ms, then every 90 ms: the
    // interval after a tick is the wait before the next one.
    QCOMPARE(intervals, (QList<int>{500, 500, 500, 500, 500, 200, 200, 200, 90, 90, 90, 90}));
    // One step from the press and twelve from the ticks: 520 ms. Only the pace changes, never the
    // size of a step.
    QCOMPARE(editor.time().totalMsecs(), 13 * 40);
    editor.buttonGroupReleased(4);
    QVERIFY(!editor.isRepeating());
}

void tst_VscaTimeEditors::hundredthsCarry_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("downEnabled");
    // An arrow step is 40 ms and borrows from or carries into the seconds: 2000 - 40 is 1960,
    // shown as 01s96.
    QTest::newRow("down from 2 s") << 2000 << -1 << "01s96" << true;
    QTest::newRow("up from 1.96 s") << 1960 << 1 << "02s00" << true;
    QTest::newRow("down from zero") << 0 << -1 << "00s00" << false;
}

void tst_VscaTimeEditors::hundredthsCarry()
{
    QFETCH(int, start);
    QFETCH(int, steps);
    QFETCH(QString, shown);
    QFETCH(bool, downEnabled);
    QTimeEditCustom editor;
    // A start of 0 leaves the new editor untouched, so that row also checks its initial state.
    if (start)
        editor.setTime(start);
    editor.hundredthsArrows()->stepBy(steps);
    QCOMPARE(editor.textField()->text(), shown);
    QCOMPARE(editor.hundredthsArrows()->isStepDownEnabled(), downEnabled);
}

void tst_VscaTimeEditors::customSetTime()
{
    QTimeEditCustom editor;
    editor.setTime(1234);
    QCOMPARE(editor.textField()->text(), QStringLiteral("01s23"));
    // This editor cuts to hundredths, not to 40 ms ticks: 1234 becomes 1230, where ticks would
    // give 1200.
    QCOMPARE(editor.time(), 1230);
    QVERIFY(editor.textField()->isReadOnly());
    const QString dir = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
    // Pictures are saved only when the variable names a directory. It must already exist, because
    // saving doesn't create it and a failed save fails the test.
    if (!dir.isEmpty()) {
        QTimeEditor stepped(nullptr, KVLTime(0, 0, 0), KVLTime(59, 0, 0));
        stepped.setTime(KVLTime(1, 15, 0));
        stepped.resize(120, 24);
        editor.resize(80, 22);
        QVERIFY(stepped.grab().save(dir + QStringLiteral("/time-editor.png")));
        QVERIFY(editor.grab().save(dir + QStringLiteral("/time-edit-custom.png")));
    }
}

QTEST_MAIN(tst_VscaTimeEditors)
#include "tst_vscatimeeditors.moc"
