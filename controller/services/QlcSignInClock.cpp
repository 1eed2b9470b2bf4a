/*
 * Gives the current time from an installed source or else from the system clock, with a mutex
 * guarding the shared source.
 */
#include "QlcSignInClock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &signInClockLock()
{
    static QMutex lock;
    return lock;
}

std::function<QDateTime()> &signInClockSource()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime QlcSignInClock::now()
{
    std::function<QDateTime()> source;
    {
        QMutexLocker locker(&signInClockLock());
        // Copied so that it runs outside the lock; a source calling setSource() would otherwise
        // deadlock.
        source = signInClockSource();
    }
    return source ? source() : QDateTime::currentDateTime();
}

void QlcSignInClock::setSource(std::function<QDateTime()> source)
{
    QMutexLocker locker(&signInClockLock());
    signInClockSource() = std::move(source);
}
