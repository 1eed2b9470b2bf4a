// The system timer's event thread asks for real-time scheduling: it runs
// real-time exactly when the system grants that to a thread, and its events
// fire either way. A thread refused keeps its scheduling class and nice value
// and asks for the shortest time slice instead.

#include <QtTest>

#include <atomic>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "MmPerformanceCounter.h"
#include "MmSystemTimer.h"

namespace {
std::atomic<int> g_mmRealTimeFired{0};
std::atomic<int> g_mmRealTimeSeen{-1};

// Expiries of an event with a lead: the deadline each stood for.
struct MmRealTimeLeadLog
{
    std::atomic<int> count{0};
    qint64 deadlines[4] = {0, 0, 0, 0};
};

void mmRealTimeOnLeadEvent(unsigned, void *user)
{
    auto *log = static_cast<MmRealTimeLeadLog *>(user);
    const int n = log->count.load();
    if (n < 4)
        log->deadlines[n] = MmSystemTimer::expiryDeadline();
    log->count.store(n + 1);
}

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

    // Refused the real-time class (as without the privilege), a thread of
    // nice 5 stays a normal thread of nice 5 with the least slice (0.1 ms)
    // where the kernel tells slices (0 where it does not).
    void refusedThreadKeepsItsClassWithAShortSlice()
    {
        MmSystemTimer::Faults faults;
        faults.refuseRealTime = true;
        MmSystemTimer::setFaults(faults);
        bool granted = true;
        bool realTime = true;
        int policy = -1;
        int nice = -100;
        unsigned plainSlice = 0;
        unsigned slice = 0;
        std::thread t([&] {
            const auto tid = id_t(syscall(SYS_gettid));
            setpriority(PRIO_PROCESS, tid, 5);
            plainSlice = MmSystemTimer::threadSliceUs();
            granted = MmSystemTimer::raiseThreadPriority();
            realTime = MmSystemTimer::isThreadRealTime();
            policy = sched_getscheduler(0);
            errno = 0;
            nice = getpriority(PRIO_PROCESS, tid);
            slice = MmSystemTimer::threadSliceUs();
        });
        t.join();
        MmSystemTimer::setFaults(MmSystemTimer::Faults());
        QVERIFY(!granted);
        QVERIFY(!realTime);
        QCOMPARE(policy, int(SCHED_OTHER));
        QCOMPARE(nice, 5);
        QVERIFY2(slice == (plainSlice == 0 ? 0u : 100u), qPrintable(QStringLiteral("%1 from %2").arg(slice).arg(plainSlice)));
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

    // An event fired ahead of its deadlines tells each callback the deadline
    // it stands for: one period after arming, then one period apart (or a
    // whole number of periods when an expiry was skipped).
    void expiriesTellTheirDeadlines()
    {
        QCOMPARE(MmSystemTimer::expiryDeadline(), qint64(0));
        MmRealTimeLeadLog log;
        const qint64 armed = MmPerformanceCounter::counter();
        const unsigned id =
            MmSystemTimer::setEvent(20, 1, &mmRealTimeOnLeadEvent, &log, MmSystemTimer::Periodic, 5000);
        QVERIFY(id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.count.load() >= 4, 5000);
        QCOMPARE(MmSystemTimer::killEvent(id), int(MmSystemTimer::NoError));
        const qint64 period = 20000000;
        QVERIFY(log.deadlines[0] >= armed + period);
        for (int i = 1; i < 4; ++i) {
            const qint64 step = log.deadlines[i] - log.deadlines[i - 1];
            QVERIFY2(step >= period && step % period == 0, qPrintable(QString::number(step)));
        }
        QCOMPARE(MmSystemTimer::expiryDeadline(), qint64(0));
    }

    void sleepUntilReachesTheDeadline_data()
    {
        QTest::addColumn<qint64>("aheadNs");
        QTest::newRow("ahead") << qint64(2000000);
        QTest::newRow("passed") << qint64(-5000000);
        QTest::newRow("none") << qint64(0);
    }
    void sleepUntilReachesTheDeadline()
    {
        QFETCH(qint64, aheadNs);
        const qint64 now = MmPerformanceCounter::counter();
        const qint64 deadline = aheadNs == 0 ? 0 : now + aheadNs;
        MmSystemTimer::sleepUntil(deadline);
        QVERIFY(MmPerformanceCounter::counter() >= deadline);
    }
};

QTEST_GUILESS_MAIN(TestMmTimerRealTime)
#include "tst_mmtimerrealtime.moc"
