/*
 * Sends queued DALI actions one at a time, paced by a pause before each. run() takes the oldest
 * entry under m_mutex, sends it with the mutex free, then locks again to write the log and wake
 * those waiting on m_idle. Between the two locks m_sending names the interface in use, which is
 * how other threads can tell that an entry gone from the queue is not finished yet.
 */
#include "CDaliThread.h"

#include "Frlk_DaliAction.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_DaliTypeAndConstant.h"
#include "Frlk_DaliUniverse.h"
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
    // The loop must have ended before the queue is emptied and before the QThread base is
    // destroyed, which may not happen while it runs.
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
    // Setting the flag under the mutex keeps the wake from falling between the loop's test of the
    // flag and its wait.
    QMutexLocker lock(&m_mutex);
    m_stop.store(true);
    m_wake.wakeAll();
}

qint64 CDaliThread::frameCount(const Frlk_DaliAction &action)
{
    using Tc = Frlk_DaliTypeAndConstant;
    qint64 frames = 0;
    for (const Frlk_DaliCommand &command : action.getCommands()) {
        const int id = command.getCommandId();
        bool twice = Tc::isDaliCommandSentTwice(id);
        // A device-type command goes out as its own extension's record says.
        switch (Frlk_DaliUniverse::deviceTypeToEnable(id, command.getTargetType())) {
        case 6: {
            // The number counts from 1, with 0 for an id outside this extension, while the record
            // ids count from 0.
            const int number = Tc::getDaliAppExtDt6CommandId(id);
            twice = number > 0 && Tc::getDaliCommandDt6Infos(Tc::Frlk_DaliCommandDt6Id(number - 1)).sendTwice;
            break;
        }
        case 8: {
            const int number = Tc::getDaliAppExtDt8CommandId(id);
            twice = number > 0 && Tc::getDaliCommandDt8Infos(Tc::Frlk_DaliCommandDt8Id(number - 1)).sendTwice;
            break;
        }
        default:
            break;
        }
        frames += twice ? 2 : 1;
    }
    return frames;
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
            // The manager starts this thread before it publishes itself, so entries stay queued
            // until then.
            if (!daliCommandManager() || m_queue.isEmpty())
                continue;
            entry = m_queue.takeFirst();
            // Set under the same lock as the removal, so waitIdle() and purgeInterface() see the
            // entry either queued or being sent.
            m_sending = entry.dali;
            // Caught up: the next backlog warns again.
            if (m_queue.size() <= QtKvlGearwick::BacklogWarning)
                m_manager->m_backlogWarned = false;
        }
        QElapsedTimer sending;
        sending.start();
        const bool sent = entry.dali->sendDaliAction(*entry.action);
        const qint64 tookUs = sending.nsecsElapsed() / 1000;
        // At least 1, as it divides the time below.
        const qint64 frames = qMax<qint64>(1, frameCount(*entry.action));
        // The newest send weighs a quarter: from 29333, a send of 80000 us over two frames gives
        // (87999 + 40000) / 4 = 31999.
        m_averageCommandUs.store((3 * m_averageCommandUs.load() + tookUs / frames) / 4);
        const std::string error = sent ? std::string() : libFrw().getLastErrorDescription();
        delete entry.action;
        QStringList lines = entry.log;
        if (!sent) {
            qWarning() << "CDaliThread::run: Failed to send a DALI action:" << QString::fromStdString(error);
            for (QString &line : lines) {
                // The text goes behind the line number: "12 : Lamp" becomes "12 : Failed to send:
                // Lamp". A line without the separator gets it at the front.
                const int colon = line.indexOf(QStringLiteral(" : "));
                line.insert(colon < 0 ? 0 : colon + 3, QStringLiteral("Failed to send: "));
            }
        }
        QMutexLocker lock(&m_mutex);
        m_sending = nullptr;
        ++m_sent;
        // A manager being destroyed has already withdrawn itself, and its log is then left alone.
        if (daliCommandManager() == m_manager)
            m_manager->appendLogLocked(lines);
        m_idle.wakeAll();
    }
    qDebug() << "DALI thread: Stopped !";
}
