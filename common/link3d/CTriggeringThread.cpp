#include "CTriggeringThread.h"

#include "CCom3D2.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "CrashDumpWriter.h"

#include <QMutex>
#include <QVector>

#include <atomic>

namespace {

// Passes counted for the log throttling, process-wide.
std::atomic<quint64> g_triggeringPasses{0};

// The running polling threads of this process, for wakeAllThreads().
QMutex g_triggeringThreadsMutex;
QVector<com3d2::CTriggeringThread *> g_triggeringThreads;

} // namespace

namespace com3d2 {

CTriggeringThread::CTriggeringThread(CCom3D2 *owner)
    : QThread(owner)
    , link(owner)
{
    setObjectName(QStringLiteral("Com3D2Polling"));
    QMutexLocker lock(&g_triggeringThreadsMutex);
    g_triggeringThreads.append(this);
}

CTriggeringThread::~CTriggeringThread()
{
    {
        QMutexLocker lock(&g_triggeringThreadsMutex);
        g_triggeringThreads.removeAll(this);
    }
    stop();
}

void CTriggeringThread::wakeUp()
{
    QMutexLocker lock(&waitMutex);
    wakeRequested = true;
    wake.wakeAll();
}

void CTriggeringThread::wakeAllThreads()
{
    QMutexLocker lock(&g_triggeringThreadsMutex);
    for (CTriggeringThread *thread : qAsConst(g_triggeringThreads))
        thread->wakeUp();
}

void CTriggeringThread::stop()
{
    {
        QMutexLocker lock(&waitMutex);
        stopRequested = true;
        wake.wakeAll();
    }
    if (!wait(kStopWaitMs)) {
        logWarning(QStringLiteral("Com3D2 : The polling thread is still running a pass."));
        wait();
    }
}

void CTriggeringThread::run()
{
    // A crash while polling still leaves a dump.
    CrashDumpWriter::prepareThread();
    for (;;) {
        {
            // Polling only matters while a peer counts our heartbeat down or
            // writes to us; alone, the thread mostly sleeps.
            const int waitMs = link->isPeerAbsent() ? kIdleWaitMs : kPollMs;
            QMutexLocker lock(&waitMutex);
            if (!stopRequested && !wakeRequested)
                wake.wait(&waitMutex, waitMs);
            wakeRequested = false;
            if (stopRequested)
                return;
        }
        Com3D2_SharedSettings *settings = link->settings();
        if (!settings)
            continue;
        bool dmx = false;
        bool fixtures = false;
        bool changedSettings = false;
        settings->checkChanges(&dmx, &fixtures, nullptr, &changedSettings);
        if (logLevel() != 0)
            continue;
        const quint64 pass = ++g_triggeringPasses;
        if (fixtures)
            logDebug(QStringLiteral("Com3D2 : Changes detected on the patched fixtures."));
        if (pass >= kLogThrottle) {
            g_triggeringPasses = 0;
            if (dmx && changedSettings)
                logDebug(QStringLiteral("Com3D2 : Changes detected on the DMX data and the settings."));
            else if (dmx)
                logDebug(QStringLiteral("Com3D2 : Changes detected on the DMX data."));
            else if (changedSettings)
                logDebug(QStringLiteral("Com3D2 : Changes detected on the settings."));
        }
    }
}

} // namespace com3d2
