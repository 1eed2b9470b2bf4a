#include "QTimerLocker.h"

#include "QProcessLock.h"
#include "QProcessLockWatch.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>

namespace {
thread_local int t_depth = 0;
// What this thread's outermost guard was taken as.
thread_local QTimerLocker::Hold t_outerHold = QTimerLocker::MayChange;
// Guards that may have changed the show (changeCount).
std::atomic<quint64> g_changes{0};
// When this thread's outermost guard took the lock (GUI thread only).
thread_local qint64 t_heldSince = 0;

// The GUI thread's record (written and read on that thread only, apart
// from the atomics' relaxed reads).
std::atomic<qint64> g_longestGuiHoldNs{0};
std::atomic<quint64> g_guiHolds{0};
std::atomic<qint64> g_totalGuiHoldNs{0};
QString &longestGuiLabel()
{
    static QString label;
    return label;
}

qint64 lockWatchNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}
} // namespace

QTimerLocker::QTimerLocker(const QString &label, Hold hold)
    : name(label)
{
    processMutex().lock();
    if (t_depth == 0)
        t_outerHold = hold;
    // Counted once the lock is held: the engine reads the count under it.
    if (hold == MayChange && t_outerHold != EnginePass)
        g_changes.fetch_add(1, std::memory_order_relaxed);
    if (t_depth++ == 0 && onGuiThread())
        t_heldSince = lockWatchNow();
}

QTimerLocker::~QTimerLocker()
{
    if (--t_depth == 0 && t_heldSince != 0) {
        const qint64 held = lockWatchNow() - t_heldSince;
        t_heldSince = 0;
        g_guiHolds.fetch_add(1, std::memory_order_relaxed);
        g_totalGuiHoldNs.fetch_add(held, std::memory_order_relaxed);
        if (held > g_longestGuiHoldNs.load(std::memory_order_relaxed)) {
            g_longestGuiHoldNs.store(held, std::memory_order_relaxed);
            longestGuiLabel() = name;
        }
    }
    processMutex().unlock();
}

QProcessLock &QTimerLocker::processMutex()
{
    // Made on first use, so guards taken during static start-up find it.
    static QProcessLock mutex;
    return mutex;
}

bool QTimerLocker::isHeldByCurrentThread()
{
    return t_depth > 0;
}

quint64 QTimerLocker::changeCount()
{
    return g_changes.load(std::memory_order_relaxed);
}

void QTimerLocker::noteChange()
{
    g_changes.fetch_add(1, std::memory_order_relaxed);
}

qint64 QProcessLockWatch::longestGuiHoldNs()
{
    return g_longestGuiHoldNs.load(std::memory_order_relaxed);
}

QString QProcessLockWatch::longestGuiHoldLabel()
{
    return longestGuiLabel();
}

quint64 QProcessLockWatch::guiHolds()
{
    return g_guiHolds.load(std::memory_order_relaxed);
}

qint64 QProcessLockWatch::totalGuiHoldNs()
{
    return g_totalGuiHoldNs.load(std::memory_order_relaxed);
}

void QProcessLockWatch::reset()
{
    g_longestGuiHoldNs.store(0, std::memory_order_relaxed);
    g_guiHolds.store(0, std::memory_order_relaxed);
    g_totalGuiHoldNs.store(0, std::memory_order_relaxed);
    longestGuiLabel().clear();
}
