#include "CDaliThread.h"

#include "Frlk_DaliAction.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_Ferrolink.h"
#include "QCrashDumpHandler.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>

CDaliThread::CDaliThread(QtKvlGearwick *manager)
    : QThread(manager)
    , m_manager(manager)
{
}

CDaliThread::~CDaliThread()
{
    qDebug() << "DALI thread: Deleting...";
    stop();
    wait();
    QList<sDaliQueuedAction> dropped;
    {
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_queue);
    }
    for (const sDaliQueuedAction &entry : qAsConst(dropped))
        delete entry.action;
    qDebug() << "DALI thread: Deleted !";
}

void CDaliThread::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stop.store(true);
    m_wake.wakeAll();
}

void CDaliThread::run()
{
    // A crash while sending still leaves a dump.
    QCrashDumpHandler::prepareThread();
    while (!m_stop.load()) {
        sDaliQueuedAction entry;
        {
            QMutexLocker lock(&m_mutex);
            // The full pause, whatever wakes the wait early, unless stopping.
            const QDeadlineTimer pause(IntervalMs, Qt::PreciseTimer);
            while (!m_stop.load() && !pause.hasExpired())
                m_wake.wait(&m_mutex, pause);
            if (m_stop.load())
                break;
            if (!daliCommandManager() || m_queue.isEmpty())
                continue;
            entry = m_queue.takeFirst();
            m_sending = entry.dali;
            // Caught up: the next backlog warns again.
            if (m_queue.size() <= QtKvlGearwick::BacklogWarning)
                m_manager->m_backlogWarned = false;
        }
        QElapsedTimer sending;
        sending.start();
        const bool sent = entry.dali->sendDaliAction(*entry.action);
        const qint64 tookUs = sending.nsecsElapsed() / 1000;
        const qint64 commands = qMax<qint64>(1, qint64(entry.action->getCommands().size()));
        m_averageCommandUs.store((3 * m_averageCommandUs.load() + tookUs / commands) / 4);
        const std::string error = sent ? std::string() : libFrw().getLastErrorDescription();
        delete entry.action;
        QStringList lines = entry.log;
        if (!sent) {
            qWarning() << "CDaliThread::run: Failed to send a DALI action:" << QString::fromStdString(error);
            for (QString &line : lines) {
                const int colon = line.indexOf(QStringLiteral(" : "));
                line.insert(colon < 0 ? 0 : colon + 3, QStringLiteral("Failed to send: "));
            }
        }
        QMutexLocker lock(&m_mutex);
        m_sending = nullptr;
        ++m_sent;
        if (daliCommandManager() == m_manager)
            m_manager->appendLogLocked(lines);
        m_idle.wakeAll();
    }
    qDebug() << "DALI thread: Stopped !";
}
