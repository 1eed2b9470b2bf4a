/*
 * Checks the platform classes of the tool through their public calls: the language table, the
 * brand lookup, the periodic timer and the performance counter. The timer test counts callbacks in
 * two atomic counters, one for each of its two events, since callbacks may arrive on another
 * thread than the test's.
 */
#include <QGuiApplication>
#include <QtTest>

#include <atomic>

#include "COem.h"
#include "MmPerformanceCounter.h"
#include "MmSystemTimer.h"
#include "QtKvlWord.h"

namespace {
std::atomic<int> g_fired{0};
void onEvent(unsigned, void *)
{
    ++g_fired;
}
// A second timer's count, the clock of "long enough for the first to fire".
std::atomic<int> g_witnessFired{0};
void onWitnessEvent(unsigned, void *)
{
    ++g_witnessFired;
}
} // namespace

class TestPlatformStandIns : public QObject
{
    Q_OBJECT
private slots:
    // Language indexes run from 0 to the count less one. Index -1 has an empty name, and setting
    // the index equal to the count is refused and leaves the current language as it was. A locale
    // without a language of its own falls back to 0.
    void translationIsIdentity()
    {
        QCOMPARE(QtKvlWord::tr(QStringLiteral("New Scene"), 0, -1, false), QStringLiteral("New Scene"));
        QVERIFY(QtKvlWord::getNumberOfLanguages() >= 1);
        QCOMPARE(QtKvlWord::getNameOfLanguage(0), QStringLiteral("English"));
        QCOMPARE(QtKvlWord::getNameOfLanguage(-1), QString());
        QVERIFY(QtKvlWord::setLanguage(1));
        QCOMPARE(QtKvlWord::getLanguage(), 1);
        QVERIFY(!QtKvlWord::setLanguage(QtKvlWord::getNumberOfLanguages()));
        QCOMPARE(QtKvlWord::getLanguage(), 1);
        QCOMPARE(QtKvlWord::languageOfLocale(QtKvlWord::localeOfLanguage(1)), 1);
        QCOMPARE(QtKvlWord::languageOfLocale(QLocale(QLocale::Swahili)), 0);
        // Puts the language back for the tests that follow; a check that fails above returns
        // before this.
        QtKvlWord::setLanguage(0);
    }

    void brandTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("soft");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("title");
        QTest::newRow("controller") << "BELMORA" << int(OemSoftController) << true << "TrovaPro2";
        // A code in lower case finds the same brand, and GetStringCodeOem() then gives it in
        // capitals.
        QTest::newRow("visualizer") << "belmora" << int(OemSoftVisualizer) << true << "Viscora2";
        QTest::newRow("unknown brand") << "NOBODY" << int(OemSoftController) << false << "";
        QTest::newRow("unknown software") << "BELMORA" << 5 << false << "";
    }
    void brandTable()
    {
        QFETCH(QString, code);
        QFETCH(int, soft);
        QFETCH(bool, valid);
        QFETCH(QString, title);
        COem oem;
        QCOMPARE(oem.InitSoftwareType(code, soft), valid);
        QCOMPARE(oem.GetTitle(), title);
        // After a refused lookup the code is empty; QString compares a null and an empty string as
        // equal.
        QCOMPARE(oem.GetStringCodeOem(), valid ? QStringLiteral("BELMORA") : QString());
        QCOMPARE(oem.GetIcon().isNull(), !valid);
        if (valid)
            QVERIFY(!oem.GetSplashImage().isNull());
    }

    void systemTimerRangeAndKill()
    {
        MmSystemTimer::Caps caps;
        QCOMPARE(MmSystemTimer::getDevCaps(&caps), int(MmSystemTimer::NoError));
        QVERIFY(caps.periodMin >= 1 && caps.periodMax >= caps.periodMin);
        QCOMPARE(MmSystemTimer::setEvent(0, 1, &onEvent, nullptr, MmSystemTimer::Periodic), 0u);
        // As an unsigned value -5 wraps to 4294967291, so this asks for a period far too long,
        // where the line before asks for one of zero. Both get the id 0, which means no event.
        QCOMPARE(MmSystemTimer::setEvent(unsigned(-5), 1, &onEvent, nullptr, MmSystemTimer::Periodic), 0u);
        const unsigned id = MmSystemTimer::setEvent(1, 1, &onEvent, nullptr, MmSystemTimer::Periodic);
        QVERIFY(id != 0);
        QTRY_VERIFY(g_fired.load() >= 3);
        QCOMPARE(MmSystemTimer::killEvent(id), int(MmSystemTimer::NoError));
        const int after = g_fired.load(); // no callback runs once kill returned
        // While a second timer of the same period fires twenty times, the
        // killed one does not fire at all.
        const unsigned witness = MmSystemTimer::setEvent(1, 1, &onWitnessEvent, nullptr, MmSystemTimer::Periodic);
        QVERIFY(witness != 0);
        QTRY_VERIFY(g_witnessFired.load() >= 20);
        QCOMPARE(MmSystemTimer::killEvent(witness), int(MmSystemTimer::NoError));
        QCOMPARE(g_fired.load(), after);
        // The id is spent after the first kill, so a second one reports an error.
        QCOMPARE(MmSystemTimer::killEvent(id), int(MmSystemTimer::Error));
    }

    void performanceCounterIsMonotonic()
    {
        const qint64 a = MmPerformanceCounter::counter();
        const qint64 b = MmPerformanceCounter::counter();
        QVERIFY(b >= a);
        // The frequency is the number of ticks in a second, so that many ticks from 0 make 1000
        // ms.
        QCOMPARE(MmPerformanceCounter::elapsedMs(0, MmPerformanceCounter::frequency()), 1000.0);
    }
};

QTEST_MAIN(TestPlatformStandIns)
#include "tst_platformstandins.moc"
