#pragma once

#include "Frlk_Error.h"
#include "GW_ConsoleLogModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

class GW_ApplicationManager;
class GW_DaliTarget;

// The application's operation log: time-stamped lines, newest last, shown by
// the console view through logModel (one appended row per line, the last
// GW_ConsoleLogModel::lineLimit lines kept). Lines written on other threads
// are carried to the console's thread by queued calls; the list is only
// touched there.
class GW_ConsoleManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList allLogs READ allLogs NOTIFY logsChanged)
    Q_PROPERTY(GW_ConsoleLogModel *logModel READ logModel CONSTANT)

public:
    explicit GW_ConsoleManager(GW_ApplicationManager *manager, QObject *parent = nullptr);

    QStringList allLogs() const { return m_logs.lines(); }
    GW_ConsoleLogModel *logModel() { return &m_logs; }

    Q_INVOKABLE void log(const QString &aLog);
    Q_INVOKABLE void logFromTarget(const GW_DaliTarget *aTarget, const QString &aLog);
    Q_INVOKABLE void errorLog(const QString &aLog, Frlk_ErrorCode aError, const QString &aErrorMsg = QString());
    Q_INVOKABLE void errorLogFromTarget(const GW_DaliTarget *aTarget, const QString &aLog, Frlk_ErrorCode aError,
                                        const QString &aErrorMsg = QString());
    Q_INVOKABLE void lastErrorLog(const QString &aLog = QString());
    Q_INVOKABLE void lastErrorLogFromTarget(const GW_DaliTarget *aTarget, const QString &aLog = QString());
    Q_INVOKABLE void clear();

    // "Error(code)" followed by a blank and the message when there is one.
    static QString errorText(Frlk_ErrorCode aError, const QString &aErrorMsg);
    // "[bus][target]" of a target, NaN for what is missing.
    static QString targetPrefix(const GW_DaliTarget *aTarget);

signals:
    void logsChanged();

private:
    void appendLine(const QString &line);

    GW_ApplicationManager *m_manager;
    GW_ConsoleLogModel m_logs;
};
