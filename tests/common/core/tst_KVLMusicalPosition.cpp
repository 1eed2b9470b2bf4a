/*
 * Checks a beat position kept as bar, beat and quarter, built from a beat count, from three fields
 * or from a time and a tempo. The tests separate the two ways a fraction becomes quarters: the
 * constructor rounds, while setBeats and the in-place division cut off. Comparison goes by the
 * total in beats, so different fields can be equal, and the text shows whole beats and the
 * quarter.
 */
#include <QtTest>

#include "KVLMusicalPosition.h"
#include "KVLTime.h"

// Beat positions of the timeline grid: bars of four beats, beats of four
// quarters, labelled by whole beats and quarter.
class tst_KVLMusicalPosition : public QObject
{
    Q_OBJECT

private:
    // A failed QCOMPARE returns from this helper only: the test is marked as failed, but the
    // caller goes on with its next line.
    static void check(const KVLMusicalPosition &p, int bar, int beat, int quarter, const QString &text)
    {
        QCOMPARE(p.bar(), bar);
        QCOMPARE(p.beat(), beat);
        QCOMPARE(p.quarter(), quarter);
        QCOMPARE(p.toString(), text);
    }

private slots:
    void fromBeats_data()
    {
        QTest::addColumn<float>("beats");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("beat");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QString>("text");
        QTest::newRow("9.5") << 9.5f << 2 << 1 << 2 << "9.2";
        QTest::newRow("9.6 rounds to a half") << 9.6f << 2 << 1 << 2 << "9.2";
        // 9.875 beats are 39.5 quarters, rounded to 40, so the carry reaches the beat: 10 beats
        // are bar 2, beat 2, quarter 0.
        QTest::newRow("9.875 rounds up") << 9.875f << 2 << 2 << 0 << "10";
        QTest::newRow("-1.25") << -1.25f << 0 << -1 << -1 << "-1.1";
        // -4.5 quarters round up to -4, not away from zero to -5.
        QTest::newRow("-1.125 half goes up") << -1.125f << 0 << -1 << 0 << "-1";
        QTest::newRow("1.9 rounds") << 1.9f << 0 << 2 << 0 << "2";
        QTest::newRow("zero") << 0.0f << 0 << 0 << 0 << "0";
        QTest::newRow("0.125 half goes up") << 0.125f << 0 << 0 << 1 << "0.1";
        QTest::newRow("-0.125 half goes up") << -0.125f << 0 << 0 << 0 << "0";
        // -23 quarters split towards zero, so no field is positive: -5 beats and -3 quarters, then
        // bar -1 and beat -1.
        QTest::newRow("-5.75") << -5.75f << -1 << -1 << -3 << "-5.3";
        QTest::newRow("-8") << -8.0f << -2 << 0 << 0 << "-8";
        QTest::newRow("16.25") << 16.25f << 4 << 0 << 1 << "16.1";
    }
    void fromBeats()
    {
        QFETCH(float, beats);
        QFETCH(int, bar);
        QFETCH(int, beat);
        QFETCH(int, quarter);
        QFETCH(QString, text);
        check(KVLMusicalPosition(beats), bar, beat, quarter, text);
    }

    void setBeatsTruncates_data()
    {
        QTest::addColumn<float>("beats");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("beat");
        QTest::addColumn<int>("quarter");
        // 7.6 quarters are cut to 7, beat 1 and quarter 3, where the constructor rounds the same
        // 1.9 up to 2 beats.
        QTest::newRow("1.9") << 1.9f << 0 << 1 << 3;
        QTest::newRow("9.6") << 9.6f << 2 << 1 << 2;
        QTest::newRow("-1.9") << -1.9f << 0 << -1 << -3;
        QTest::newRow("7.99") << 7.99f << 1 << 3 << 3;
    }
    void setBeatsTruncates()
    {
        QFETCH(float, beats);
        QFETCH(int, bar);
        QFETCH(int, beat);
        QFETCH(int, quarter);
        // Starts from fields that are all non-zero and unlike the expected ones, so a field that
        // setBeats left alone would show.
        KVLMusicalPosition p(5, 5, 5);
        p.setBeats(beats);
        QCOMPARE(p.bar(), bar);
        QCOMPARE(p.beat(), beat);
        QCOMPARE(p.quarter(), quarter);
    }

    void fieldsKeptUnnormalised()
    {
        // The total is 1 * 4 + 7 + 9 / 4 = 13.25 beats. The text carries the bar into the beats, 4
        // + 7 = 11, but prints the quarter as stored.
        const KVLMusicalPosition p(1, 7, 9);
        QCOMPARE(p.bar(), 1);
        QCOMPARE(p.beat(), 7);
        QCOMPARE(p.quarter(), 9);
        QCOMPARE(p.toBeats(), 13.25f);
        QVERIFY(p == KVLMusicalPosition(13.25f));
        QCOMPARE(p.toString(), QStringLiteral("11.9"));
    }

    void fromTime_data()
    {
        QTest::addColumn<int>("msecs");
        QTest::addColumn<double>("tempo");
        QTest::addColumn<QString>("text");
        QTest::newRow("1000 ms at 120") << 1000 << 120.0 << "2";
        QTest::newRow("1250 ms at 120") << 1250 << 120.0 << "2.2";
        // A tempo of zero gives position zero rather than a division by it.
        QTest::newRow("zero tempo") << 5000 << 0.0 << "0";
        QTest::newRow("negative time") << -500 << 120.0 << "-1";
    }
    void fromTime()
    {
        QFETCH(int, msecs);
        QFETCH(double, tempo);
        QFETCH(QString, text);
        QCOMPARE(KVLMusicalPosition(KVLTime().addMsecs(msecs), tempo).toString(), text);
    }

    void roundTripThroughTime()
    {
        // A time holds whole milliseconds, so 0.25 beats at 128 (117.19 ms) become 117 ms.
        // Rounding to the nearest quarter on the way back absorbs the loss.
        for (float beats : {0.25f, 3.5f, 17.75f, 64.0f}) {
            const KVLMusicalPosition p(beats);
            const KVLTime t(p, 128.0);
            QCOMPARE(KVLMusicalPosition(t, 128.0), p);
        }
    }

    void comparison()
    {
        const KVLMusicalPosition a(2.0f);
        const KVLMusicalPosition b(0, 2, 1);
        QVERIFY(a < b);
        QVERIFY(a <= b);
        QVERIFY(b > a);
        QVERIFY(b >= a);
        QVERIFY(a != b);
        QVERIFY(KVLMusicalPosition(0, 4, 0) == KVLMusicalPosition(1, 0, 0));
    }

    void arithmetic()
    {
        check(KVLMusicalPosition(1.5f) + KVLMusicalPosition(2.75f), 1, 0, 1, "4.1");
        check(KVLMusicalPosition(1.5f) - KVLMusicalPosition(2.75f), 0, -1, -1, "-1.1");
        check(KVLMusicalPosition(1.5f) * 3.0f, 1, 0, 2, "4.2");
        check(KVLMusicalPosition(1.0f) / 3.0f, 0, 0, 1, "0.1"); // 0.333 rounds to a quarter
        KVLMusicalPosition p(1.75f);
        p *= 3; // 5.25
        check(p, 1, 1, 1, "5.1");
        // The same value through the constructor would round 10.5 quarters up to 11 and read
        // "2.3".
        p /= 2; // 2.625: truncated to 2 beats and 2 quarters
        check(p, 0, 2, 2, "2.2");
    }

    void divisionByZeroKeepsValue()
    {
        const KVLMusicalPosition p(3.5f);
        // Both forms of division by zero leave the position as it was, so no infinite value
        // reaches the fields.
        QCOMPARE(p / 0.0f, p);
        KVLMusicalPosition q(3.5f);
        q /= 0;
        QCOMPARE(q, p);
    }

    void clear()
    {
        KVLMusicalPosition p(3, 2, 1);
        p.clear();
        check(p, 0, 0, 0, "0");
    }

    void debugOutput()
    {
        QTest::ignoreMessage(QtDebugMsg, "9.2");
        qDebug() << KVLMusicalPosition(9.5f);
    }
};

QTEST_APPLESS_MAIN(tst_KVLMusicalPosition)
#include "tst_KVLMusicalPosition.moc"
