/*
 * Turns log calls into stamped lines and stores them in the line model. The error and target
 * variants only build text and all end in log, which is the one place that decides between a
 * direct append and a queued one. The model is therefore changed by appendLine and clear alone,
 * and logsChanged follows each change.
 */
#include "GW_ConsoleManager.h"

#include "Frlk_Ferrolink.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliTarget.h"
#include "GW_DaliUniverse.h"
#include "GW_Frlk.h"

#include <QDateTime>
#include <QMetaObject>
#include <QThread>

GW_ConsoleManager::GW_ConsoleManager(GW_ApplicationManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager), m_logs(this)
{
}

void GW_ConsoleManager::log(const QString &aLog)
{
    // The time is taken where the line is written, so a line from a worker
    // keeps the moment it was logged.
    const QString line = QLatin1Char('[') + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                         + QStringLiteral("] ") + aLog;
    // On the console's own thread the line is in the model before log returns; from another thread
    // it shows up only once the event loop runs.
    if (QThread::currentThread() == thread()) {
        appendLine(line);
        return;
    }
    // The line is captured by value because the caller's string may be gone when the call runs.
    // With this object as context, a call still pending when the console is destroyed is dropped.
    QMetaObject::invokeMethod(this, [this, line] { appendLine(line); }, Qt::QueuedConnection);
}

void GW_ConsoleManager::appendLine(const QString &line)
{
    m_logs.append(line);
    emit logsChanged();
}

QString GW_ConsoleManager::targetPrefix(const GW_DaliTarget *aTarget)
{
    // Each part falls back on its own: a target named Lamp whose bus is gone gives "[NaN][Lamp]",
    // a null target "[NaN][NaN]".
    const QString nan = QStringLiteral("NaN");
    QString bus = nan;
    QString target = nan;
    if (aTarget) {
        target = aTarget->getName();
        const QSharedPointer<GW_DaliUniverse> universe = aTarget->getParentUniverse();
        if (universe)
            bus = universe->getUniverseName();
    }
    return QLatin1Char('[') + bus + QStringLiteral("][") + target + QLatin1Char(']');
}

void GW_ConsoleManager::logFromTarget(const GW_DaliTarget *aTarget, const QString &aLog)
{
    log(targetPrefix(aTarget) + QLatin1Char(' ') + aLog);
}

QString GW_ConsoleManager::errorText(Frlk_ErrorCode aError, const QString &aErrorMsg)
{
    // Code 5 gives "Error(5)", and with the message "timeout" it gives "Error(5) timeout".
    QString text = QStringLiteral("Error(%1)").arg(int(aError));
    if (!aErrorMsg.isEmpty())
        text += QLatin1Char(' ') + aErrorMsg;
    return text;
}

void GW_ConsoleManager::errorLog(const QString &aLog, Frlk_ErrorCode aError, const QString &aErrorMsg)
{
    log(aLog + QStringLiteral(", ") + errorText(aError, aErrorMsg));
}

void GW_ConsoleManager::errorLogFromTarget(const GW_DaliTarget *aTarget, const QString &aLog, Frlk_ErrorCode aError,
                                           const QString &aErrorMsg)
{
    logFromTarget(aTarget, aLog + QStringLiteral(", ") + errorText(aError, aErrorMsg));
}

void GW_ConsoleManager::lastErrorLog(const QString &aLog)
{
    // The pointer only tells whether the library wrapper can be reached; code and text come from
    // libFrw. Without a manager the line is still written, with the unknown error code.
    const GW_Frlk *frlk = m_manager ? m_manager->frlk() : nullptr;
    if (!frlk) {
        errorLog(aLog, Frlk_Error_Unknown, QString());
        return;
    }
    // The calling thread's own error: a bus job explains its own failure
    // while another bus may fail at the same time.
    errorLog(aLog, libFrw().getLastError(), QString::fromStdString(libFrw().getLastErrorDescription()));
}

void GW_ConsoleManager::lastErrorLogFromTarget(const GW_DaliTarget *aTarget, const QString &aLog)
{
    const GW_Frlk *frlk = m_manager ? m_manager->frlk() : nullptr;
    if (!frlk) {
        errorLogFromTarget(aTarget, aLog, Frlk_Error_Unknown, QString());
        return;
    }
    errorLogFromTarget(aTarget, aLog, libFrw().getLastError(),
                       QString::fromStdString(libFrw().getLastErrorDescription()));
}

// Unlike log, this does not change threads, so it must be called on the console's thread.
void GW_ConsoleManager::clear()
{
    m_logs.clear();
    emit logsChanged();
}
