#pragma once

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// The engine timer. A periodic system timer (40 ms by default), armed from the
// scheduler thread "QKvlTimerScheduler", wakes the highest-priority worker
// thread "QKvlTimerWorker", which runs the tick function while holding the
// process lock (QTimerLocker). Expiries that arrive while a tick is still
// running are dropped, never queued, so an overrun never makes the engine fall
// behind.
//
// The worker runs in the real-time class where the system allows it. The
// system timer fires kWakeLeadUs ahead of each deadline; the worker, once
// woken, sleeps until the deadline itself, so that the hand-over from the
// timer's thread to the worker does not delay the tick.
class QKvlTimer : public QObject
{
public:
    using Callback = void (*)();

    class QKvlTimerWorker : public QThread
    {
    public:
        explicit QKvlTimerWorker(Callback callback);
        ~QKvlTimerWorker() override;

        // Wakes the worker when it is waiting; does nothing (the tick is
        // dropped) while it is running one. Never blocks. With a deadline (the
        // monotonic clock in nanoseconds) the tick starts no earlier.
        bool wake(qint64 deadline = 0);
        // Number of ticks run so far.
        quint64 tickCount() const { return m_ticks.load(); }
        bool stopRequested() const { return m_stopRequested.load(); }
        // True once the thread runs its loop. It may not wait yet: a stop
        // requested before its first wait ends the loop without a tick.
        bool hasStarted() const { return m_started.load(); }
        // True while the worker waits for a wake-up (a stop request now
        // wakes it for one last tick). Never blocks.
        bool isWaiting();

    protected:
        void run() override;

    private:
        Callback m_callback;
        std::atomic<bool> m_stopRequested{false};
        std::atomic<quint64> m_ticks{0};
        std::atomic<bool> m_started{false};
        // Written and read under m_mutex.
        qint64 m_deadline = 0;
        QMutex m_mutex;
        QWaitCondition m_wake;
    };

    // period in ms; 0 selects 40. Starts both threads at once.
    QKvlTimer(Callback callback, int period);
    ~QKvlTimer() override;

    // Stops ticking for good: disarms the timer event and ends the worker.
    // A tick in progress finishes; when the worker was waiting, it runs the
    // tick one last time.
    void stop();

    // Expiry of the system timer: wakes this timer's worker.
    static void onTimerEvent(unsigned timerId, void *user);

    int period() const { return m_period; }
    // The armed event's id; -1 while not (or no longer) armed, 0 when refused.
    int timerEventId() const { return m_timerEventId.load(); }
    // Blocks until the scheduler has tried to arm the timer; returns whether it is armed.
    bool waitArmed(int timeoutMs = 5000);
    QKvlTimerWorker *worker() const { return m_worker; }

    static constexpr int kDefaultPeriod = 40;
    // How far ahead of each deadline the system timer wakes the worker (for
    // periods of at least kWakeLeadMinPeriod ms).
    static constexpr unsigned kWakeLeadUs = 2000;
    static constexpr int kWakeLeadMinPeriod = 10;

private:
    void armTimer();
    void killTimerEvent();

    int m_period;
    QThread *m_scheduler = nullptr;
    QKvlTimerWorker *m_worker = nullptr;
    std::atomic<int> m_timerEventId{-1};

    QMutex m_armMutex;
    QWaitCondition m_armDone;
    bool m_armAttempted = false;
};
