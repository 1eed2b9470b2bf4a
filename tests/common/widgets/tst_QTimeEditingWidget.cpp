/*
 * Exercises a time field from both sides: times set by code must appear as the right text, and
 * typed digits must become a time. Typing leaves a commit pending, which either Return or the
 * timer completes, and the tests count timeChanged to show that one edit is reported once. In each
 * typing test the spy is created after the setup calls, so it counts only the commit.
 */
#include <QtTest>

#include "QTimeEditingWidget.h"

class tst_QTimeEditingWidget : public QObject
{
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
    void typedShortForm_data();
    void typedShortForm();
    void timerCommitsOnce();
    void returnStopsTimer();
    void blockedSetTimeEmitsNothing();
};

// The long form is hours, minutes, seconds and hundredths. Hundredths are cut off, not rounded:
// 1999 ms shows 01.99. The short form has only hours and minutes, so 90 minutes reads 01:30.
void tst_QTimeEditingWidget::shownText_data()
{
    QTest::addColumn<bool>("longFormat");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << true << 0 << "00:00:00.00";
    QTest::newRow("1.999 s") << true << 1999 << "00:00:01.99";
    QTest::newRow("40 ms") << true << 40 << "00:00:00.04";
    QTest::newRow("short 1h30") << false << 90 * 60000 << "01:30";
}

void tst_QTimeEditingWidget::shownText()
{
    QFETCH(bool, longFormat);
    QFETCH(int, msecs);
    QFETCH(QString, shown);
    QTimeEditingWidget w;
    w.setLongFormat(longFormat);
    w.setTime(KVLTime(0, 0, msecs));
    QCOMPARE(w.text(), shown);
}

// The four digits are two for hours and two for minutes, and minutes above 59 carry: "0075" is 75
// minutes, shown as 01:15. The result stops at 99 * 60 + 59 = 5999 minutes, so "9960", which would
// be 6000, also ends as 99:59.
void tst_QTimeEditingWidget::typedShortForm_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0130") << "0130" << 90 << "01:30";
    QTest::newRow("0075 carries") << "0075" << 75 << "01:15";
    QTest::newRow("2500 unrestricted") << "2500" << 1500 << "25:00";
    // The field shows what it holds: past 99:59 it stops there.
    QTest::newRow("9999 stops at the most shown") << "9999" << 99 * 60 + 59 << "99:59";
    QTest::newRow("9960 carries past the most") << "9960" << 99 * 60 + 59 << "99:59";
    QTest::newRow("9959 the most") << "9959" << 99 * 60 + 59 << "99:59";
}

void tst_QTimeEditingWidget::typedShortForm()
{
    QFETCH(QString, digits);
    QFETCH(int, minutes);
    QFETCH(QString, shown);
    QTimeEditingWidget w;
    w.setLongFormat(false);
    w.setTime(KVLTime());
    w.setMinimumTime(KVLTime());
    // This maximum is 60 minutes, and the times expected by the rows all lie above it: what is
    // typed in short form is not held to the maximum.
    w.setMaximumTime(KVLTime(60, 0, 0));
    QSignalSpy spy(&w, &QTimeEditingWidget::timeChanged);
    // Puts the digits at the start of the field, so that the first one typed is the tens of hours.
    w.setCursorPosition(0);
    QTest::keyClicks(&w, digits);
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.time().totalMsecs(), minutes * 60000);
    QCOMPARE(w.text(), shown);
    QCOMPARE(spy.count(), 1);
}

// The timeout slot is called by its name as a string, so renaming it still compiles but makes
// invokeMethod return false and the test fail.
void tst_QTimeEditingWidget::timerCommitsOnce()
{
    QTimeEditingWidget w;
    w.setLongFormat(false);
    w.setTime(KVLTime());
    QSignalSpy spy(&w, &QTimeEditingWidget::timeChanged);
    w.setCursorPosition(0);
    QTest::keyClicks(&w, QStringLiteral("0130"));
    QVERIFY(w.isCommitPending());
    // The timer's timeout, delivered without waiting two seconds.
    QVERIFY(QMetaObject::invokeMethod(&w, "onTimerTimeOut"));
    QCOMPARE(w.time().totalMsecs(), 90 * 60000);
    // The commit must also clear the pending state, or the same edit could be reported again
    // later.
    QVERIFY(!w.isCommitPending());
    QCOMPARE(spy.count(), 1);
}

void tst_QTimeEditingWidget::returnStopsTimer()
{
    // One change gives one timeChanged: Return ends the pending timer commit.
    QTimeEditingWidget w;
    w.setLongFormat(false);
    w.setTime(KVLTime());
    QSignalSpy spy(&w, &QTimeEditingWidget::timeChanged);
    w.setCursorPosition(0);
    QTest::keyClicks(&w, QStringLiteral("0200"));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!w.isCommitPending());
}

void tst_QTimeEditingWidget::blockedSetTimeEmitsNothing()
{
    QTimeEditingWidget w;
    QSignalSpy spy(&w, &QTimeEditingWidget::timeChanged);
    w.blockSignals(true);
    w.setTime(KVLTime(1, 0, 0));
    w.blockSignals(false);
    QCOMPARE(spy.count(), 0);
    // Blocking signals silences only the notice; the text still follows the new time. It also
    // shows that a new widget starts in the long form.
    QCOMPARE(w.text(), QStringLiteral("00:01:00.00"));
    // The time is the same as the one already held, yet a signal is expected: setTime reports
    // equal values too.
    w.setTime(KVLTime(1, 0, 0));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(tst_QTimeEditingWidget)
#include "tst_QTimeEditingWidget.moc"
