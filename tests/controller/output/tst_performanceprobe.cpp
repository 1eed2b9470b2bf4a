// Stage timings reach the performance dialog: averages over the newest 100
// samples, maxima, growing groups and lines, the rows painted, and probes
// that do nothing while no dialog is open.

#include "CPerformanceTimeProbe.h"
#include "QDialogDebugInfo.h"
#include "QDialogPerformanceInfo.h"
#include "QWidgetPerformanceInfo.h"

#include <QPointer>
#include <QtTest>

// Feeds timings into the performance dialog, either by a scoped probe or by the static report
// call, and reads them back from the info widget as sample counts, line texts and rows. Samples
// are filed by group and then by line within the group. Tests that need a dialog open their own
// and keep it in the shared guarded pointer, which the clean-up empties again. The last test runs
// probes on a second thread while the dialog is deleted on the main one.
class TestPerformanceProbe : public QObject
{
    Q_OBJECT

    QPointer<QDialogPerformanceInfo> dialog;

    // Dereferences the dialog, so it may be called only while a test has one open.
    QWidgetPerformanceInfo *info() const { return dialog->infoWidget(); }

private slots:
    void cleanup()
    {
        // The guarded pointer turns null when its dialog dies, so tests that opened none or
        // deleted it themselves end up deleting null, which does nothing.
        delete dialog;
        QVERIFY(!QDialogPerformanceInfo::instance());
    }

    void probesDoNothingWithoutADialog()
    {
        QVERIFY(!QDialogDebugInfo::current());
        CPerformanceTimeProbe probe(QStringLiteral("Main loop"), 1, 0);
        QVERIFY(!probe.isActive());
        QVERIFY(!probe.isTiming());
        // A report without a dialog goes nowhere.
        QDialogPerformanceInfo::report(0, 1, QStringLiteral("x"), 1.0);
    }

    void aProbeReportsItsStageOnItsLine()
    {
        dialog = new QDialogPerformanceInfo;
        QCOMPARE(QDialogPerformanceInfo::instance(), dialog.data());
        {
            // The probe takes the line before the group, the reverse of report() and
            // sampleCount(): 2, 0 here is read back as (0, 2).
            CPerformanceTimeProbe probe(QStringLiteral("Main loop - DMX computing"), 2, 0);
            QVERIFY(probe.isActive());
        }
        QCOMPARE(info()->sampleCount(0, 2), 1);
        const QString text = info()->lineText(0, 2);
        // The name has 25 characters and 15 spaces follow, so the colon stands after column 40.
        // The measured time differs from run to run, so only the two ends of the text are
        // compared.
        QVERIFY2(text.startsWith(QStringLiteral("Main loop - DMX computing") + QString(15, QLatin1Char(' ')) + ": "),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(" ms")));
    }

    void firstReportIsAverageAndMaximum()
    {
        dialog = new QDialogPerformanceInfo;
        QDialogPerformanceInfo::report(0, 1, QStringLiteral("Main loop: 2.5000"), 2.5);
        // The reported text is shown unchanged, its own figure included. The average follows with
        // one decimal in four columns, then the maximum with two decimals in six.
        QCOMPARE(info()->lineText(0, 1), QStringLiteral("Main loop: 2.5000 -  2.5 -   2.50 ms"));
    }

    void theNewestHundredSamplesMakeTheAverage()
    {
        dialog = new QDialogPerformanceInfo;
        // One slow sample, then 100 of 1 ms: the slow one leaves the average
        // but stays the maximum.
        QDialogPerformanceInfo::report(0, 3, QStringLiteral("t"), 50.0);
        // With the slow sample still counted, the average would be 150 / 101, shown as 1.5 and not
        // 1.0.
        for (int i = 0; i < 100; ++i)
            QDialogPerformanceInfo::report(0, 3, QStringLiteral("t"), 1.0);
        QCOMPARE(info()->sampleCount(0, 3), QWidgetPerformanceInfo::MaxSamples);
        QCOMPARE(info()->lineText(0, 3), QStringLiteral("t -  1.0 -  50.00 ms"));
    }

    void groupsAndLinesGrowAndPaintInOrder()
    {
        dialog = new QDialogPerformanceInfo;
        // Reporting to group 3 first creates groups 0 to 3 at once, hence the count of 4.
        QDialogPerformanceInfo::report(3, 1, QStringLiteral("Timelines drawing"), 4.0);
        QDialogPerformanceInfo::report(0, 2, QStringLiteral("b"), 1.0);
        QDialogPerformanceInfo::report(0, 1, QStringLiteral("a"), 1.0);
        QCOMPARE(info()->groupCount(), 4);
        // Group 1 and 2 are empty: a title row (empty for group 1) and the
        // spacer row each; line 0 of group 0 never reported and takes no row.
        const QStringList expected = {QStringLiteral("Main process"),
                                      QStringLiteral(" - a -  1.0 -   1.00 ms"),
                                      QStringLiteral(" - b -  1.0 -   1.00 ms"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("Fixture view"),
                                      QString(),
                                      QStringLiteral("Timeline view"),
                                      QStringLiteral(" - Timelines drawing -  4.0 -   4.00 ms"),
                                      QString()};
        QCOMPARE(info()->rows(), expected);
        dialog->grab(); // paints without trouble
    }

    void reopeningStartsEmpty()
    {
        dialog = new QDialogPerformanceInfo;
        QDialogPerformanceInfo::report(0, 1, QStringLiteral("a"), 9.0);
        delete dialog;
        dialog = new QDialogPerformanceInfo;
        QCOMPARE(info()->groupCount(), 0);
        QCOMPARE(info()->rows(), QStringList());
    }

    void aProbeStartedBeforeTheDialogSendsNothing()
    {
        {
            // Whether a probe reports is settled when it is constructed; the dialog opened inside
            // its lifetime comes too late.
            CPerformanceTimeProbe probe(QStringLiteral("Main loop"), 1, 0);
            dialog = new QDialogPerformanceInfo;
        }
        QCOMPARE(info()->sampleCount(0, 1), 0);
    }

    void reportsFromAnotherThreadWhileTheDialogCloses()
    {
        dialog = new QDialogPerformanceInfo;
        std::atomic<bool> stop{false};
        // The lambda holds a reference to the local flag, so the thread must have ended before
        // this function returns.
        QThread *worker = QThread::create([&stop] {
            while (!stop.load()) {
                CPerformanceTimeProbe probe(QStringLiteral("Main loop"), 1, 0);
            }
        });
        worker->start();
        // Waits for a first sample, so the dialog is deleted while the worker is known to be
        // reporting.
        QTRY_VERIFY_WITH_TIMEOUT(info()->sampleCount(0, 1) > 0, 10000);
        // The flag is set only after the deletion, so probes keep starting and ending during it.
        // The thread is joined before its object is deleted, because destroying a running QThread
        // aborts the program.
        delete dialog;
        stop = true;
        worker->wait();
        delete worker;
        QVERIFY(!QDialogPerformanceInfo::instance());
    }
};

QTEST_MAIN(TestPerformanceProbe)
#include "tst_performanceprobe.moc"
