#pragma once

#include <QElapsedTimer>
#include <QString>

// Logs the start of a named piece of work and, when it goes out of scope,
// how long it took (debug level).
class TimingLog
{
public:
    explicit TimingLog(const QString &name);
    ~TimingLog();
    TimingLog(const TimingLog &) = delete;
    TimingLog &operator=(const TimingLog &) = delete;

private:
    QString m_name;
    QElapsedTimer m_timer;
};
