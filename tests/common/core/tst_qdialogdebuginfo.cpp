/*
 * Feeds timings to a fresh overlay in each test and compares its formatted text lines, then checks
 * the process-wide pointer to the current overlay.
 */
#include <QtTest>

#include "QDialogDebugInfo.h"

class TestQDialogDebugInfo : public QObject
{
    Q_OBJECT
private slots:
    void firstReportCreatesEarlierSlots()
    {
        QDialogDebugInfo overlay;
        overlay.addTiming(9, QStringLiteral("Sending Data"), 1.0);
        const QStringList lines = overlay.lines();
        QCOMPARE(lines.size(), 10);
        for (int i = 0; i < 9; ++i)
            QVERIFY(lines.at(i).isEmpty());
        // Average padded to four characters with one decimal, maximum to six with two.
        QCOMPARE(lines.at(9), QStringLiteral("Sending Data -  1.0 -   1.00 ms"));
    }

    void averageCoversLastHundredMaximumAll()
    {
        QDialogDebugInfo overlay;
        overlay.addTiming(0, QStringLiteral("t"), 500.0); // falls out of the history
        // These hundred push the 500 out; had it still counted, the average would read about 7.0,
        // not 2.0.
        for (int i = 0; i < 100; ++i)
            overlay.addTiming(0, QStringLiteral("t"), 2.0);
        QCOMPARE(overlay.lines().at(0), QStringLiteral("t -  2.0 - 500.00 ms"));
    }

    void mousePressResets()
    {
        QDialogDebugInfo overlay;
        overlay.addTiming(1, QStringLiteral("x"), 40.0);
        QTest::mouseClick(&overlay, Qt::LeftButton);
        QCOMPARE(overlay.lines().at(1), QStringLiteral("x - 40.0 -  40.00 ms")); // lines stay
        // Without the reset this would average 21.3 with a maximum of 40.00.
        overlay.addTiming(1, QStringLiteral("x"), 2.5);
        QCOMPARE(overlay.lines().at(1), QStringLiteral("x -  2.5 -   2.50 ms"));
    }

    void processPointerFollowsLifetime()
    {
        QVERIFY(!QDialogDebugInfo::current());
        auto *overlay = new QDialogDebugInfo;
        QDialogDebugInfo::setCurrent(overlay);
        QCOMPARE(QDialogDebugInfo::current(), overlay);
        delete overlay;
        // Deleting the current overlay must clear the pointer, or later callers would reach a
        // destroyed widget.
        QVERIFY(!QDialogDebugInfo::current());
    }
};

QTEST_MAIN(TestQDialogDebugInfo)
#include "tst_qdialogdebuginfo.moc"
