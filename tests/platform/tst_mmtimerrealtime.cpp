// The system timer's event thread asks for real-time scheduling: it runs
// real-time exactly when the system grants that to a thread, and its events
// fire either way. A thread refused keeps its scheduling class.

#include <QtTest>

#include <atomic>
#include <thread>

#include "MmSystemTimer.h"

namespace {
std::atomic<int> g_mmRealTimeFired{0};
std::atomic<int> g_mmRealTimeSeen{-1};

void mmRealTimeOnEvent(unsigned, void *)
{
    if (g_mmRealTimeFired.fetch_add(1) == 0)
        g_mmRealTimeSeen = MmSystemTimer::isThreadRealTime() ? 1 : 0;
}

// What the system grants a plain new thread: (granted, real-time after).
QPair<bool, bool> mmRealTimeProbeThread()
{
    bool granted = false;
    bool after = false;
    std::thread t([&] {
        granted = MmSystemTimer::raiseThreadPriority();
        after = MmSystemTimer::isThreadRealTime();
    });
    t.join();
    return qMakePair(granted, after);
}
} // namespace

class TestMmTimerRealTime : public QObject
{
    Q_OBJECT
private slots:
    void raisingIsReportedTruthfully()
    {
        const QPair<bool, bool> probe = mmRealTimeProbeThread();
        // Granted means the thread is real-time; refused leaves it as it was.
        QCOMPARE(probe.second, probe.first);
        // The calling thread is not changed by another thread's request.
        QVERIFY(!MmSystemTimer::isThreadRealTime());
    }

    void eventThreadRunsRealTimeWhenAllowed()
    {
        const bool allowed = mmRealTimeProbeThread().first;
        g_mmRealTimeFired = 0;
        g_mmRealTimeSeen = -1;
        const unsigned id = MmSystemTimer::setEvent(5, 1, &mmRealTimeOnEvent, nullptr, MmSystemTimer::Periodic);
        QVERIFY(id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(g_mmRealTimeFired.load() >= 2, 5000);
        QCOMPARE(MmSystemTimer::killEvent(id), int(MmSystemTimer::NoError));
        QCOMPARE(g_mmRealTimeSeen.load(), allowed ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestMmTimerRealTime)
#include "tst_mmtimerrealtime.moc"
