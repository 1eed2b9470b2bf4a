/*
 * Compares the texts a time display shows with the value it was given, with hours visible and
 * hidden, and checks that a value past one hour is read back unchanged.
 */
#include <QtTest>

#include "KitTestSupport.h"
#include "QKvlTimeDisplay.h"

class tst_QKvlTimeDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shown_data();
    void shown();
    void timeValueRoundTrip();
};

void tst_QKvlTimeDisplay::initTestCase()
{
    kitTestStyle();
}

void tst_QKvlTimeDisplay::shown_data()
{
    QTest::addColumn<bool>("hours");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QStringList>("texts");
    const QStringList zero{"00", "h", "00", "m", "00", "s", "00"};
    // -1 tells shown() to skip setTimeValue, so this row sees the untouched display.
    QTest::newRow("new display") << true << -1 << zero;
    // 62 min 3 s 45 ms is 3723045 ms. The last field is cut to whole hundredths, so 45 ms shows as
    // 04.
    QTest::newRow("1h02m03s045") << true << ((62 * 60) + 3) * 1000 + 45
                                 << QStringList{"01", "h", "02", "m", "03", "s", "04"};
    QTest::newRow("999 ms") << true << 999 << QStringList{"00", "h", "00", "m", "00", "s", "99"};
    QTest::newRow("hidden hours 59 min") << false << 59 * 60000
                                         << QStringList{"59", "m", "00", "s", "00"};
    // Without an hours field 59 minutes is the last full minute accepted; 60 is refused and the
    // zeros stay.
    QTest::newRow("hidden hours refuse 1 h") << false << 60 * 60000 << QStringList{"00", "m", "00", "s", "00"};
    QTest::newRow("24 h refused") << true << 24 * 3600000 << zero;
}

void tst_QKvlTimeDisplay::shown()
{
    QFETCH(bool, hours);
    QFETCH(int, msecs);
    QFETCH(QStringList, texts);
    QKvlTimeDisplay display;
    display.setHoursVisible(hours);
    if (msecs >= 0)
        display.setTimeValue(KVLTime(0, 0, msecs));
    QCOMPARE(display.shownTexts(), texts);
}

void tst_QKvlTimeDisplay::timeValueRoundTrip()
{
    QKvlTimeDisplay display;
    display.setTimeValue(KVLTime(62, 3, 45));
    const KVLTime back = display.timeValue();
    // The 45 ms come back whole although the display shows them as 04.
    QCOMPARE(back.totalMsecs(), (62 * 60 + 3) * 1000 + 45);
}

QTEST_MAIN(tst_QKvlTimeDisplay)
#include "tst_QKvlTimeDisplay.moc"
