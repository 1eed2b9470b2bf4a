#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

#include "MmPerformanceCounter.h"
#include "MmSystemTimer.h"
#include "QKvlTimer.h"
#include "QTimerLocker.h"

namespace {

// Tick function shared by the tests; the gate lets a test hold a tick open.
std::atomic<int> g_calls{0};
std::atomic<int> g_running{0};
std::atomic<int> g_maxRunning{0};
std::atomic<bool> g_useGate{false};
std::atomic<bool> g_lockHeldInTick{false};
std::atomic<int> g_realTimeInTick{-1};
std::atomic<qint64> g_tickStartedAt{0};
QSemaphore g_entered;
QSemaphore g_gate;

void tick()
{
    const int now = ++g_running;
    int seen = g_maxRunning.load();
    while (now > seen && !g_maxRunning.compare_exchange_weak(seen, now)) {
    }
    g_lockHeldInTick = QTimerLocker::isHeldByCurrentThread();
    g_realTimeInTick = MmSystemTimer::isThreadRealTime() ? 1 : 0;
    g_tickStartedAt = MmPerformanceCounter::counter();
    ++g_calls;
    if (g_useGate) {
        g_entered.release();
        g_gate.tryAcquire(1, 10000); // bounded, so a failed test cannot hang the next
    }
    --g_running;
}

// Wakes the worker once it waits again (it may still be finishing a tick).
bool wakeWhenWaiting(QKvlTimer::QKvlTimerWorker *worker)
{
    QElapsedTimer deadline;
    deadline.start();
    // Before its loop starts the worker holds nothing, and a wake would be lost.
    while (!worker->hasStarted() && deadline.elapsed() < 5000)
        QThread::yieldCurrentThread();
    while (deadline.elapsed() < 5000) {
        if (worker->wake())
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

// Until the worker waits for its wake-up: only then does a stop request
// run one last tick.
bool waitUntilWaiting(QKvlTimer::QKvlTimerWorker *worker)
{
    QElapsedTimer deadline;
    deadline.start();
    while (deadline.elapsed() < 5000) {
        if (worker->isWaiting())
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

// So long that the system timer never fires during a test: expiries are
// driven by hand through QKvlTimer::onTimerEvent.
constexpr int kManualPeriod = 1000000;

} // namespace

class TestQKvlTimer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_calls = 0;
        g_running = 0;
        g_maxRunning = 0;
        g_useGate = false;
        g_lockHeldInTick = false;
        g_realTimeInTick = -1;
        g_tickStartedAt = 0;
        g_entered.acquire(g_entered.available());
        g_gate.acquire(g_gate.available());
        MmSystemTimer::setFaults({});
    }
    void cleanup()
    {
        // A failed test must not leave a tick stuck at the gate for the next one.
        g_useGate = false;
        g_gate.release(100);
        MmSystemTimer::setFaults({});
    }

    void periodSelection_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("armed");
        QTest::newRow("zero selects 40") << 0 << 40 << true;
        QTest::newRow("other kept") << 25 << 25 << true;
        QTest::newRow("negative handed on and refused") << -5 << -5 << false;
    }
    void periodSelection()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        QFETCH(bool, armed);
        if (!armed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("periodic timer of -5 ms refused"));
        QKvlTimer timer(&tick, given);
        QCOMPARE(timer.period(), expected);
        QCOMPARE(timer.waitArmed(), armed);
        if (!armed)
            QCOMPARE(timer.timerEventId(), 0);
        timer.stop();
    }

    void armingFailuresAreLogged_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("eventId");
        QTest::newRow("capabilities") << 0 << "capabilities are not available" << -1;
        QTest::newRow("resolution") << 1 << "resolution of 1 ms refused" << -1;
        QTest::newRow("event") << 2 << "periodic timer of 40 ms refused" << 0;
    }
    void armingFailuresAreLogged()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(int, eventId);
        MmSystemTimer::Faults f;
        f.failCaps = fault == 0;
        f.failBeginPeriod = fault == 1;
        f.failSetEvent = fault == 2;
        MmSystemTimer::setFaults(f);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        QKvlTimer timer(&tick, 0);
        QVERIFY(!timer.waitArmed());
        QCOMPARE(timer.timerEventId(), eventId);
        QVERIFY(waitUntilWaiting(timer.worker()));
        timer.stop(); // the one last tick of a stop request
        QCOMPARE(g_calls.load(), 1);
    }

    void expiriesDuringATickAreDropped()
    {
        g_useGate = true;
        QKvlTimer timer(&tick, kManualPeriod);
        QVERIFY(timer.waitArmed());
        QKvlTimer::QKvlTimerWorker *worker = timer.worker();

        QVERIFY(wakeWhenWaiting(worker));
        QVERIFY(g_entered.tryAcquire(1, 5000));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!worker->wake()); // running: dropped, not queued
            QKvlTimer::onTimerEvent(0, &timer);
        }
        g_gate.release();
        QTRY_COMPARE(worker->tickCount(), quint64(1));

        QVERIFY(wakeWhenWaiting(worker));
        QVERIFY(g_entered.tryAcquire(1, 5000));
        g_gate.release();
        QTRY_COMPARE(worker->tickCount(), quint64(2));
        QCOMPARE(g_calls.load(), 2);
        QCOMPARE(g_maxRunning.load(), 1);
        QVERIFY(g_lockHeldInTick.load());

        g_useGate = false;
        timer.stop();
    }

    void stopWhileWaitingRunsOneLastTick()
    {
        QKvlTimer timer(&tick, kManualPeriod);
        QVERIFY(timer.waitArmed());
        QVERIFY(waitUntilWaiting(timer.worker()));
        timer.stop();
        QCOMPARE(g_calls.load(), 1);
        QVERIFY(!timer.worker());
        QKvlTimer::onTimerEvent(0, &timer); // late expiry after stop: nothing
        QCOMPARE(g_calls.load(), 1);
    }

    void stopWhileRunningLetsTheTickFinish()
    {
        g_useGate = true;
        auto *timer = new QKvlTimer(&tick, kManualPeriod);
        QVERIFY(timer->waitArmed());
        QVERIFY(wakeWhenWaiting(timer->worker()));
        QVERIFY(g_entered.tryAcquire(1, 5000));

        QKvlTimer::QKvlTimerWorker *worker = timer->worker();
        std::atomic<bool> stopped{false};
        std::thread stopper([&] {
            timer->stop();
            stopped = true;
        });
        QTRY_VERIFY(worker->stopRequested());
        QVERIFY(!stopped.load()); // waits for the tick in progress
        g_gate.release();
        stopper.join();
        QCOMPARE(g_calls.load(), 1);
        delete timer; // destroying after stop calls nothing
        QCOMPARE(g_calls.load(), 1);
    }

    void destructorWithoutStop()
    {
        {
            QKvlTimer timer(&tick, kManualPeriod);
            QVERIFY(timer.waitArmed());
            QVERIFY(waitUntilWaiting(timer.worker()));
        }
        QCOMPARE(g_calls.load(), 1);
    }

    void realTimePeriodIsRoughly40ms()
    {
        QKvlTimer timer(&tick, 0);
        QVERIFY(timer.waitArmed());
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(g_calls.load() >= 1, 5000);
        const int first = g_calls.load();
        const qint64 t0 = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(g_calls.load() >= first + 10, 10000);
        const qint64 span = clock.elapsed() - t0;
        timer.stop();
        // Ten periods of 40 ms on absolute deadlines cannot be much shorter
        // than 400 ms; the upper bound only guards against a stuck timer.
        QVERIFY2(span >= 340, qPrintable(QString::number(span)));
        QVERIFY2(span < 5000, qPrintable(QString::number(span)));
    }

    // The worker runs its first tick already in the real-time class when
    // the system grants that to a thread, and in its own class otherwise.
    void workerIsRealTimeFromTheFirstTick()
    {
        bool allowed = false;
        std::thread([&] { allowed = MmSystemTimer::raiseThreadPriority(); }).join();
        QKvlTimer timer(&tick, kManualPeriod);
        QVERIFY(timer.waitArmed());
        QVERIFY(wakeWhenWaiting(timer.worker()));
        QTRY_COMPARE(g_calls.load(), 1);
        QCOMPARE(g_realTimeInTick.load(), allowed ? 1 : 0);
        timer.stop();
    }

    // A wake-up ahead of its deadline starts the tick on the deadline, not
    // before; a wake-up whose deadline has passed starts it at once.
    void tickStartsOnTheDeadlineOfItsWakeUp_data()
    {
        QTest::addColumn<qint64>("aheadNs");
        QTest::newRow("ahead") << qint64(20000000);
        QTest::newRow("passed") << qint64(-1000000000);
        QTest::newRow("none") << qint64(0);
    }
    void tickStartsOnTheDeadlineOfItsWakeUp()
    {
        QFETCH(qint64, aheadNs);
        QKvlTimer timer(&tick, kManualPeriod);
        QVERIFY(timer.waitArmed());
        QKvlTimer::QKvlTimerWorker *worker = timer.worker();
        QTRY_VERIFY(worker->hasStarted());
        const qint64 now = MmPerformanceCounter::counter();
        const qint64 deadline = aheadNs == 0 ? 0 : now + aheadNs;
        QElapsedTimer spent;
        spent.start();
        bool woken = false;
        while (!woken && spent.elapsed() < 5000) {
            woken = worker->wake(deadline);
            if (!woken)
                QThread::yieldCurrentThread();
        }
        QVERIFY(woken);
        QTRY_COMPARE(g_calls.load(), 1);
        QVERIFY(g_tickStartedAt.load() >= std::max(now, deadline));
        timer.stop();
    }

    void processLockNests()
    {
        QTimerLocker outer(QStringLiteral("outer"));
        {
            QTimerLocker inner(QStringLiteral("inner")); // same thread: no deadlock
            QCOMPARE(inner.label(), QStringLiteral("inner"));
            QVERIFY(QTimerLocker::isHeldByCurrentThread());
        }
        std::atomic<bool> otherGotIt{true};
        std::thread([&] { otherGotIt = QTimerLocker::processMutex().try_lock(); }).join();
        QVERIFY(!otherGotIt.load());
    }

    void processLockReleasedForOthers()
    {
        {
            QTimerLocker a(QStringLiteral("a"));
            QTimerLocker b(QStringLiteral("b"));
        }
        QVERIFY(!QTimerLocker::isHeldByCurrentThread());
        std::atomic<bool> otherGotIt{false};
        std::thread([&] {
            otherGotIt = QTimerLocker::processMutex().try_lock();
            if (otherGotIt)
                QTimerLocker::processMutex().unlock();
        }).join();
        QVERIFY(otherGotIt.load());
    }
};

QTEST_GUILESS_MAIN(TestQKvlTimer)
#include "tst_qkvltimer.moc"
