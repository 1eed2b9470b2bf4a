#include "QKvlTimer.h"

#include <QDebug>

#include "MmPerformanceCounter.h"
#include "MmSystemTimer.h"
#include "QCrashDumpHandler.h"
#include "QDialogDebugInfo.h"
#include "QTimerLocker.h"

QKvlTimer::QKvlTimerWorker::QKvlTimerWorker(Callback callback)
    : m_callback(callback)
{
}

QKvlTimer::QKvlTimerWorker::~QKvlTimerWorker()
{
    while (isRunning()) {
        m_stopRequested.store(true);
        if (m_mutex.tryLock()) {
            m_deadline = 0;
            m_wake.wakeAll();
            m_mutex.unlock();
        }
        wait(100);
    }
}

bool QKvlTimer::QKvlTimerWorker::wake(qint64 deadline)
{
    if (!m_mutex.tryLock())
        return false; // a tick is running: drop this one
    m_deadline = deadline;
    m_wake.wakeAll();
    m_mutex.unlock();
    return true;
}

bool QKvlTimer::QKvlTimerWorker::isWaiting()
{
    // The loop holds the mutex from its start to its first wait and
    // during every tick.
    if (!m_started.load() || !m_mutex.tryLock())
        return false;
    m_mutex.unlock();
    return isRunning() && !m_stopRequested.load();
}

void QKvlTimer::QKvlTimerWorker::run()
{
    static const QString kProbeName = QStringLiteral("QKvlTimer::processTask");
    static const QString kLockLabel = QStringLiteral("QKvlTimerWorker::processFunction ");
    qint64 previousWake = 0;
    // The tick runs engine and show code: a stack overflow in it must still
    // leave a crash dump.
    QCrashDumpHandler::prepareThread();
    // The highest priority: on a busy machine a normal thread can wait
    // milliseconds for a core after its wake-up, a real-time one does not.
    if (!MmSystemTimer::raiseThreadPriority())
        qInfo("QKvlTimer: the engine runs without real-time scheduling");

    m_mutex.lock();
    m_started.store(true);
    while (!m_stopRequested.load()) {
        m_wake.wait(&m_mutex);
        // Woken ahead of the deadline: the tick starts on it. Expiries that
        // come meanwhile find the mutex held and are dropped.
        const qint64 deadline = m_deadline;
        m_deadline = 0;
        MmSystemTimer::sleepUntil(deadline);

        if (QDialogDebugInfo *overlay = QDialogDebugInfo::current()) {
            const qint64 now = MmPerformanceCounter::counter();
            if (previousWake != 0) {
                const double ms = MmPerformanceCounter::elapsedMs(previousWake, now);
                overlay->addTiming(0,
                                   QStringLiteral("%1: %2")
                                       .arg(kProbeName + QStringLiteral(" each"), -40)
                                       .arg(ms, 8, 'f', 4),
                                   ms);
            }
            previousWake = now;
        }

        {
            QTimerLocker lock(kLockLabel, QTimerLocker::EnginePass);
            if (m_callback)
                m_callback();
        }
        m_ticks.fetch_add(1);
    }
    m_mutex.unlock();
}

QKvlTimer::QKvlTimer(Callback callback, int period)
    : QObject(nullptr)
    , m_period(period == 0 ? kDefaultPeriod : period)
{
    m_worker = new QKvlTimerWorker(callback);
    m_worker->setObjectName(QStringLiteral("QKvlTimerWorker"));
    m_worker->start(QThread::HighestPriority);

    m_scheduler = new QThread;
    m_scheduler->setObjectName(QStringLiteral("QKvlTimerScheduler"));
    connect(m_scheduler, &QThread::started, this, [this] { armTimer(); }, Qt::DirectConnection);
    m_scheduler->start(QThread::HighPriority);
}

QKvlTimer::~QKvlTimer()
{
    killTimerEvent();
    delete m_worker;
    m_worker = nullptr;
    m_scheduler->quit();
    m_scheduler->wait();
    delete m_scheduler;
}

void QKvlTimer::armTimer()
{
    int id = -1;
    MmSystemTimer::Caps caps;
    if (MmSystemTimer::getDevCaps(&caps) != MmSystemTimer::NoError) {
        qWarning("QKvlTimer: the system timer's capabilities are not available; the engine will not tick");
    } else {
        unsigned resolution = caps.periodMin < 1 ? 1 : caps.periodMin;
        if (resolution > caps.periodMax)
            resolution = caps.periodMax;
        if (MmSystemTimer::beginPeriod(resolution) != MmSystemTimer::NoError) {
            qWarning("QKvlTimer: timer resolution of %u ms refused; the engine will not tick", resolution);
        } else {
            // A negative period is handed on as it stands; the system refuses it.
            const unsigned lead = m_period >= kWakeLeadMinPeriod ? kWakeLeadUs : 0;
            id = int(MmSystemTimer::setEvent(unsigned(m_period), resolution, &QKvlTimer::onTimerEvent, this,
                                             MmSystemTimer::Periodic | MmSystemTimer::CallbackFunction, lead));
            if (id == 0)
                qWarning("QKvlTimer: periodic timer of %d ms refused; the engine will not tick", m_period);
        }
    }
    m_timerEventId.store(id);
    QMutexLocker lock(&m_armMutex);
    m_armAttempted = true;
    m_armDone.wakeAll();
}

bool QKvlTimer::waitArmed(int timeoutMs)
{
    QMutexLocker lock(&m_armMutex);
    if (!m_armAttempted)
        m_armDone.wait(&m_armMutex, timeoutMs);
    return m_timerEventId.load() > 0;
}

void QKvlTimer::onTimerEvent(unsigned, void *user)
{
    auto *timer = static_cast<QKvlTimer *>(user);
    if (QKvlTimerWorker *w = timer->m_worker)
        w->wake(MmSystemTimer::expiryDeadline());
}

void QKvlTimer::killTimerEvent()
{
    // Wait for the scheduler's arming attempt so a late arm cannot outlive us.
    waitArmed(5000);
    const int id = m_timerEventId.exchange(-1);
    if (id > 0)
        MmSystemTimer::killEvent(unsigned(id));
}

void QKvlTimer::stop()
{
    killTimerEvent();
    delete m_worker;
    m_worker = nullptr;
}
