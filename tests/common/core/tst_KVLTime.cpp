/*
 * Checks a time kept as a total in milliseconds together with display fields for hour, minute,
 * second and millisecond. Constructors and arithmetic set the total and split it into the fields;
 * the remainder operator is the exception, as its result keeps the hours in the minutes.
 * Comparison goes by the total alone, while the getters and the text read the fields. Conversions
 * to ticks, to QTime and from beats, and a total at the end of its range, have their own tests.
 */
#include <QtTest>

#include "KVLMusicalPosition.h"
#include "KVLTime.h"

// Times are stored in show files as 40 ms ticks and shown in the time edits
// in the text forms below.
class tst_KVLTime : public QObject
{
    Q_OBJECT

public slots:
    // Target of the queued call in metaType. It is a public slot because QtTest runs the private
    // ones as tests.
    void receive(const KVLTime &time) { m_received = time; ++m_count; }

private:
    // Goes through addMsecs because the constructor with a single int takes ticks of 40 ms:
    // KVLTime(25) is 1000 ms, not 25.
    static KVLTime ms(int total) { return KVLTime().addMsecs(total); }

    KVLTime m_received;
    int m_count = 0;

private slots:
    void fields_data()
    {
        QTest::addColumn<KVLTime>("time");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("msec");
        QTest::newRow("default") << KVLTime() << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("90 minutes carry into hours") << KVLTime(90, 0, 0) << 5400000 << 1 << 30 << 0 << 0;
        QTest::newRow("minutes seconds ms") << KVLTime(1, 5, 500) << 65500 << 0 << 1 << 5 << 500;
        QTest::newRow("seconds above 59") << KVLTime(0, 75, 0) << 75000 << 0 << 1 << 15 << 0;
        QTest::newRow("25 ticks") << KVLTime(25) << 1000 << 0 << 0 << 1 << 0;
        QTest::newRow("QTime") << KVLTime(QTime(1, 2, 3, 4)) << 3723004 << 1 << 2 << 3 << 4;
        // Hours are not wrapped at a day: 1500 minutes read as 25 hours.
        QTest::newRow("beyond a day") << KVLTime(1500, 0, 0) << 90000000 << 25 << 0 << 0 << 0;
    }
    void fields()
    {
        QFETCH(KVLTime, time);
        QFETCH(int, total);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(int, msec);
        QCOMPARE(time.totalMsecs(), total);
        QCOMPARE(time.hour(), hour);
        QCOMPARE(time.minute(), minute);
        QCOMPARE(time.second(), second);
        QCOMPARE(time.msec(), msec);
        QVERIFY(time.isValid());
    }

    void negativeIsInvalid()
    {
        const KVLTime t = ms(-1500);
        QVERIFY(!t.isValid());
        // The hour and minute getters report -1 for a negative time. The text below shows the
        // split of the total instead: -1500 ms is -1 second and -50 hundredths.
        QCOMPARE(t.hour(), -1);
        QCOMPARE(t.minute(), -1);
        QVERIFY(!t.toQTime().isValid());
        // Components of a negative total are zero or negative.
        QCOMPARE(t.toString(false), QStringLiteral("00m-1s-50"));
    }

    void ticks_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("ticks");
        QTest::newRow("1000") << 1000 << 25;
        QTest::newRow("39") << 39 << 0;
        QTest::newRow("40") << 40 << 1;
        // The division cuts towards zero, so the values from -39 to 39 fall into tick 0.
        QTest::newRow("-39") << -39 << 0;
        QTest::newRow("-40") << -40 << -1;
        QTest::newRow("-79") << -79 << -1;
    }
    void ticks()
    {
        QFETCH(int, total);
        QFETCH(int, ticks);
        QCOMPARE(ms(total).toTicks(), ticks);
    }

    void toQTime_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("zero") << 0 << QTime(0, 0, 0, 0);
        QTest::newRow("last ms of the day") << 86399999 << QTime(23, 59, 59, 999);
        // QTime ends at 23:59:59.999, so a full day converts to an invalid QTime instead of
        // wrapping to midnight.
        QTest::newRow("24 hours") << 86400000 << QTime();
        QTest::newRow("negative") << -1 << QTime();
    }
    void toQTime()
    {
        QFETCH(int, total);
        QFETCH(QTime, expected);
        QCOMPARE(ms(total).toQTime(), expected);
        QCOMPARE(ms(total).toQTime().isValid(), expected.isValid());
    }

    void setTime()
    {
        // Starts at seven minutes, so a field or total that setTime did not replace would show in
        // the checks.
        KVLTime t(7, 0, 0);
        t.setTime(QTime(0, 1, 2, 300));
        QCOMPARE(t.totalMsecs(), 62300);
        QCOMPARE(t.minute(), 1);
        QCOMPARE(t.second(), 2);
        t.clear();
        QCOMPARE(t.totalMsecs(), 0);
        QCOMPARE(t.second(), 0);
    }

    // With the style flag set, the text has minutes, seconds and hundredths, and the minutes run
    // past 59. Without it, the form changes at one hour: below it hundredths are shown, from it on
    // hours, minutes and seconds. Milliseconds are cut, not rounded: 999 gives 99.
    void textForm_data()
    {
        QTest::addColumn<KVLTime>("time");
        QTest::addColumn<bool>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("style true, 65 min 3.25 s") << KVLTime(65, 3, 250) << true << QStringLiteral("65'03\"25");
        QTest::newRow("style true, zero") << KVLTime() << true << QStringLiteral("00'00\"00");
        QTest::newRow("minutes form") << KVLTime(1, 5, 500) << false << QStringLiteral("01m05s50");
        QTest::newRow("59:59.999") << KVLTime(59, 59, 999) << false << QStringLiteral("59m59s99");
        QTest::newRow("one hour") << KVLTime(60, 0, 0) << false << QStringLiteral("1h00m00");
        QTest::newRow("hours form drops ms") << KVLTime(61, 5, 999) << false << QStringLiteral("1h01m05");
        QTest::newRow("many hours") << KVLTime(600 * 12, 0, 0) << false << QStringLiteral("120h00m00");
    }
    void textForm()
    {
        QFETCH(KVLTime, time);
        QFETCH(bool, style);
        QFETCH(QString, text);
        QCOMPARE(time.toString(style), text);
    }

    void debugOutput()
    {
        QTest::ignoreMessage(QtDebugMsg, "01m05s50");
        qDebug() << KVLTime(1, 5, 500);
    }

    void comparison()
    {
        const KVLTime a(0, 1, 0);
        const KVLTime b(0, 2, 0);
        QVERIFY(a < b);
        QVERIFY(b > a);
        QVERIFY(b >= a);
        QVERIFY(a >= a);
        QVERIFY(a != b);
        QVERIFY(!(a == b));
        // Equal totals compare equal even when the display fields differ.
        KVLTime split(0, 0, 0);
        split = split.addMsecs(7200000);
        KVLTime remainder = split;
        remainder %= ms(10000000);
        QCOMPARE(remainder.hour(), 0);
        QCOMPARE(split.hour(), 2);
        QVERIFY(remainder == split);
    }

    void arithmetic()
    {
        const KVLTime t(0, 1, 0);
        QCOMPARE(t.addMsecs(-500).totalMsecs(), 500);
        QCOMPARE(t.addSecs(59).toString(false), QStringLiteral("01m00s00"));
        QCOMPARE(t.addTicks(-25).totalMsecs(), 0);
        QCOMPARE((t + KVLTime(0, 0, 1)).totalMsecs(), 1001);
        QCOMPARE((t - KVLTime(0, 2, 0)).totalMsecs(), -1000);
        QCOMPARE((t * 3).totalMsecs(), 3000);
        QCOMPARE((t * 0.25f).totalMsecs(), 250);
        // 1.5 ms is cut to 1, and -1.5 ms below to -1, for a float and for a double factor alike.
        QCOMPARE((ms(3) * 0.5f).totalMsecs(), 1);
        QCOMPARE((ms(3) * 0.5).totalMsecs(), 1);
        QCOMPARE((ms(-3) * 0.5f).totalMsecs(), -1);
        KVLTime acc(0, 59, 0);
        // 59 s plus 2 s is 61 s: the fields must be split again after the sum, or the second would
        // read 61.
        acc += KVLTime(0, 2, 0);
        QCOMPARE(acc.minute(), 1);
        QCOMPARE(acc.second(), 1);
        acc *= 2.0f;
        QCOMPARE(acc.totalMsecs(), 122000);
        QCOMPARE(acc.minute(), 2);
    }

    void division_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("quotient");
        QTest::newRow("exact") << 1000 << 40 << 25;
        QTest::newRow("truncated") << 1039 << 40 << 25;
        QTest::newRow("negative") << -1039 << 40 << -25;
        // A zero divisor gives 0 instead of an integer division by zero.
        QTest::newRow("zero time") << 1000 << 0 << 0;
    }
    void division()
    {
        QFETCH(int, total);
        QFETCH(int, divisor);
        QFETCH(int, quotient);
        QCOMPARE(ms(total) / ms(divisor), quotient);
    }

    // The remainder is split into minutes, seconds and milliseconds without hours, so 7200000 ms
    // reads as 120 minutes. A zero divisor leaves the time alone, and with it the hour field of
    // the first row.
    void remainder_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("msec");
        QTest::newRow("zero leaves unchanged") << 3725000 << 0 << 3725000 << 1 << 2 << 5 << 0;
        QTest::newRow("two minutes five") << 3725000 << 3600000 << 125000 << 0 << 2 << 5 << 0;
        QTest::newRow("minutes not reduced") << 7200000 << 10000000 << 7200000 << 0 << 120 << 0 << 0;
        QTest::newRow("sign of the left side") << -1500 << 1000 << -500 << 0 << 0 << 0 << -500;
        QTest::newRow("with ms") << 61234 << 60000 << 1234 << 0 << 0 << 1 << 234;
    }
    void remainder()
    {
        QFETCH(int, total);
        QFETCH(int, divisor);
        QFETCH(int, result);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(int, msec);
        KVLTime t = ms(total);
        t %= ms(divisor);
        QCOMPARE(t.totalMsecs(), result);
        // The getters report -1 for a negative time, so the field columns apply to valid results
        // only.
        if (t.isValid()) {
            QCOMPARE(t.hour(), hour);
            QCOMPARE(t.minute(), minute);
            QCOMPARE(t.second(), second);
            QCOMPARE(t.msec(), msec);
        }
    }

    void remainderDisplay()
    {
        KVLTime t = ms(7200000);
        t %= ms(10000000);
        // The choice of text form follows the hour field, which is 0 here, so two hours appear in
        // the minutes form.
        QCOMPARE(t.toString(false), QStringLiteral("120m00s00"));
    }

    void fromMusicalPosition_data()
    {
        QTest::addColumn<float>("beats");
        QTest::addColumn<double>("tempo");
        QTest::addColumn<int>("total");
        QTest::newRow("2 beats at 120") << 2.0f << 120.0 << 1000;
        QTest::newRow("one bar at 60") << 4.0f << 60.0 << 4000;
        // 0.25 beats at 90 are 166.67 ms, cut to 166.
        QTest::newRow("quarter at 90, truncated") << 0.25f << 90.0 << 166;
        QTest::newRow("negative") << -1.0f << 120.0 << -500;
        QTest::newRow("zero tempo") << 4.0f << 0.0 << 0;
    }
    void fromMusicalPosition()
    {
        QFETCH(float, beats);
        QFETCH(double, tempo);
        QFETCH(int, total);
        const KVLTime t(KVLMusicalPosition(beats), tempo);
        QCOMPARE(t.totalMsecs(), total);
        if (t.isValid())
            QCOMPARE(t.second(), total / 1000 - (total / 60000) * 60);
    }

    void overflowIsHeld()
    {
        // Beyond about 24 days the total stays at the end of its range
        // instead of turning negative.
        const KVLTime big = ms(std::numeric_limits<int>::max() - 10).addSecs(1);
        QCOMPARE(big.totalMsecs(), std::numeric_limits<int>::max());
        QVERIFY(big.isValid());
        // The constructor's own total, 60000000000 ms, is already beyond an int, so the product
        // starts from a held value.
        QCOMPARE((KVLTime(1000000, 0, 0) * 1000.0f).totalMsecs(), std::numeric_limits<int>::max());
    }

    void metaType()
    {
        QVERIFY(QMetaType::type("KVLTime") != QMetaType::UnknownType);
        const QVariant v = QVariant::fromValue(KVLTime(1, 2, 3));
        QCOMPARE(v.value<KVLTime>(), KVLTime(1, 2, 3));
        QCOMPARE(QString::fromLatin1(v.typeName()), QStringLiteral("KVLTime"));

        m_count = 0;
        // A queued call finds the type by its registered name to copy the argument. The call is
        // delivered by the event loop, which QTRY_COMPARE runs while it waits. 4 min 5 s 6 ms are
        // 245006 ms.
        QVERIFY(QMetaObject::invokeMethod(this, "receive", Qt::QueuedConnection, Q_ARG(KVLTime, KVLTime(4, 5, 6))));
        QTRY_COMPARE(m_count, 1);
        QCOMPARE(m_received.totalMsecs(), 245006);
    }
};

// The queued call in metaType needs an application object with an event loop, but no window
// system.
QTEST_GUILESS_MAIN(tst_KVLTime)
#include "tst_KVLTime.moc"
